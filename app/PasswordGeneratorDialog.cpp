/*
 * Lays out the password generator's options, shows the password they give and its strength, and
 * draws both again at each change. build creates the two option panels, the result box and the
 * buttons, and connects every option control to regenerate. regenerate reads the controls back
 * through options, shows the panel for the chosen mode and draws a new value with the shared
 * RandomSource. It then updates the strength text and the Use button. The pass-phrase mode depends
 * on the word list handed in, which the dialog only reads.
 */
#include "app/PasswordGeneratorDialog.h"

#include "lang/DisplayText.h"
#include "lang/Messages.h"
#include "lang/StringTable.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFontDatabase>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QVBoxLayout>

#include <cmath>

namespace tessel {

namespace {

using lang::Msg;

QString text(Msg t) {
    return lang::Message(t);
}

// A caption for a button or box, where a lone "&" would mark an access key.
QString caption(Msg t) {
    // Doubling every "&" makes it show literally instead of marking an access key, so "Upper &
    // lower" shows exactly as written.
    return lang::Message(t).replace(QLatin1Char('&'), QStringLiteral("&&"));
}

constexpr int kCancel = 154;

} // namespace

PasswordGeneratorDialog::PasswordGeneratorDialog(RandomSource& random, const QStringList& words,
                                                 const QString& wordsError, QWidget* parent)
    : QDialog(parent), random_(random), words_list_(words), wordsError_(wordsError) {
    setObjectName(QStringLiteral("PasswordGenerator"));
    setWindowTitle(text(Msg::GeneratorTitle));
    setWindowFlag(Qt::WindowStaysOnTopHint);
    // build must come first because regenerate reads every control; calling both here means the
    // dialog opens already holding a password.
    build();
    regenerate();
}

void PasswordGeneratorDialog::build() {
    // A default GeneratorOptions gives the controls the same starting values the generator
    // functions use.
    const GeneratorOptions defaults;

    characters_ = new QRadioButton(caption(Msg::Characters), this);
    phrase_ = new QRadioButton(caption(Msg::PassPhrase), this);
    characters_->setChecked(true);
    // Without a word list the phrase mode cannot be chosen, and its tooltip carries the reason
    // taken from wordsError_.
    phrase_->setEnabled(!words_list_.isEmpty());
    if (words_list_.isEmpty())
        phrase_->setToolTip(lang::Message(Msg::WordListUnreadable).arg(wordsError_));
    auto* modes = new QHBoxLayout;
    modes->addWidget(characters_);
    modes->addWidget(phrase_);
    modes->addStretch();

    characterOptions_ = new QWidget(this);
    length_ = new QSpinBox(characterOptions_);
    length_->setRange(GeneratorOptions::kMinLength, GeneratorOptions::kMaxLength);
    length_->setValue(defaults.length);
    // Both arrays follow the order of groups_, which options() reads back by index 0..3 as lower,
    // upper, digits and symbols.
    const Msg groupTexts[] = {Msg::Lower, Msg::Upper, Msg::Digits, Msg::Symbols};
    const bool groupDefaults[] = {defaults.lower, defaults.upper, defaults.digits,
                                  defaults.symbols};
    auto* characterForm = new QFormLayout(characterOptions_);
    characterForm->setContentsMargins(0, 0, 0, 0);
    characterForm->addRow(text(Msg::Length), length_);
    for (int i = 0; i < 4; ++i) {
        groups_[i] = new QCheckBox(caption(groupTexts[i]), characterOptions_);
        groups_[i]->setChecked(groupDefaults[i]);
        characterForm->addRow(groups_[i]);
    }
    lookAlike_ = new QCheckBox(caption(Msg::AvoidLookAlike), characterOptions_);
    lookAlike_->setChecked(defaults.avoidLookAlike);
    characterForm->addRow(lookAlike_);

    phraseOptions_ = new QWidget(this);
    words_ = new QSpinBox(phraseOptions_);
    words_->setRange(GeneratorOptions::kMinWords, GeneratorOptions::kMaxWords);
    words_->setValue(defaults.words);
    separator_ = new QComboBox(phraseOptions_);
    // For the space the combo shows a visible sign, while the item data keeps the real character.
    // options() reads the data, so the words are joined with an actual space.
    for (const char* s : {"-", " ", ".", "_", "+"})
        separator_->addItem(s == QLatin1String(" ") ? QStringLiteral("\u2423")
                                                    : QString::fromLatin1(s),
                            QString::fromLatin1(s));
    auto* phraseForm = new QFormLayout(phraseOptions_);
    phraseForm->setContentsMargins(0, 0, 0, 0);
    phraseForm->addRow(text(Msg::Words), words_);
    phraseForm->addRow(text(Msg::Separator), separator_);

    result_ = new QLineEdit(this);
    result_->setObjectName(QStringLiteral("GeneratedPassword"));
    result_->setReadOnly(true);
    result_->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    result_->setMinimumWidth(420); // a six-word pass-phrase shows whole
    strength_ = new QLabel(this);
    strength_->setObjectName(QStringLiteral("Strength"));

    again_ = new QPushButton(caption(Msg::Generate), this);
    use_ = new QPushButton(caption(Msg::Use), this);
    // The Cancel caption comes from the shared string table, not the generator's messages, and is
    // trimmed of surrounding space.
    cancel_ = new QPushButton(lang::DisplayText(lang::Text(kCancel)).trimmed(), this);
    // As the default button, Use is what Return presses, accepting the shown password.
    use_->setDefault(true);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(again_);
    buttons->addStretch();
    buttons->addWidget(use_);
    buttons->addWidget(cancel_);

    auto* form = new QVBoxLayout(this);
    form->addLayout(modes);
    form->addWidget(characterOptions_);
    form->addWidget(phraseOptions_);
    form->addWidget(result_);
    form->addWidget(strength_);
    form->addLayout(buttons);

    // Only characters_ is watched. Both radio buttons have this dialog as parent and are
    // auto-exclusive, so choosing either mode flips characters_ and fires toggled.
    connect(characters_, &QRadioButton::toggled, this, &PasswordGeneratorDialog::regenerate);
    connect(length_, &QSpinBox::valueChanged, this, &PasswordGeneratorDialog::regenerate);
    connect(words_, &QSpinBox::valueChanged, this, &PasswordGeneratorDialog::regenerate);
    connect(separator_, &QComboBox::currentIndexChanged, this,
            &PasswordGeneratorDialog::regenerate);
    for (QCheckBox* box : groups_)
        connect(box, &QCheckBox::toggled, this, &PasswordGeneratorDialog::regenerate);
    connect(lookAlike_, &QCheckBox::toggled, this, &PasswordGeneratorDialog::regenerate);
    // Generate changes no option; it reruns regenerate for a fresh draw with the same settings.
    connect(again_, &QPushButton::clicked, this, &PasswordGeneratorDialog::regenerate);
    connect(use_, &QPushButton::clicked, this, &QDialog::accept);
    connect(cancel_, &QPushButton::clicked, this, &QDialog::reject);
}

GeneratorOptions PasswordGeneratorDialog::options() const {
    GeneratorOptions o;
    o.mode =
        phrase_->isChecked() ? GeneratorOptions::Mode::Words : GeneratorOptions::Mode::Characters;
    o.length = length_->value();
    o.lower = groups_[0]->isChecked();
    o.upper = groups_[1]->isChecked();
    o.digits = groups_[2]->isChecked();
    o.symbols = groups_[3]->isChecked();
    o.avoidLookAlike = lookAlike_->isChecked();
    o.words = words_->value();
    // The separator comes from the item data, not from the text shown in the combo.
    o.separator = separator_->currentData().toString();
    return o;
}

double PasswordGeneratorDialog::strengthBits() const {
    const GeneratorOptions o = options();
    if (o.mode == GeneratorOptions::Mode::Words)
        return StrengthBits(words_list_.size(), o.words);
    // This uses the pool after look-alike removal, so avoiding them lowers the figure: 87
    // characters × 20 gives ≈ 128.9 bits.
    return StrengthBits(CharacterPool(o).size(), o.length);
}

QString PasswordGeneratorDialog::password() const {
    return result_->text();
}

void PasswordGeneratorDialog::showMode() {
    const bool phrase = phrase_->isChecked();
    characterOptions_->setVisible(!phrase);
    phraseOptions_->setVisible(phrase);
}

void PasswordGeneratorDialog::regenerate() {
    // showMode runs first so the visible panel follows the mode buttons before anything is drawn.
    showMode();
    const GeneratorOptions o = options();
    const QString made = o.mode == GeneratorOptions::Mode::Words
                             ? GeneratePassPhrase(words_list_, o.words, o.separator, random_)
                             : GeneratePassword(o, random_);
    result_->setText(made);
    // An empty result means no character group is ticked. Use is then disabled, so an empty
    // password cannot be accepted, and the label asks for a group instead of showing a strength.
    use_->setEnabled(!made.isEmpty());
    strength_->setText(made.isEmpty() ? text(Msg::NoGroupChosen)
                                      : text(Msg::Strength).arg(int(std::floor(strengthBits()))));
}

} // namespace tessel
