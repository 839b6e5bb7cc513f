/*
 * Builds and runs the settings dialog: a tab bar switches between a password page and a log-off
 * page that share one grid cell, with the auto-start box and the close row below both. The
 * constructor builds the widgets, localises and sizes them, then load copies the session state and
 * the auto-start state into the controls. The save handlers check the boxes, write to the vault
 * through db_, and only then update state_. ConvertVault seals or unseals the vault and hands the
 * resulting keys to the handler set by setFormChangeHandler. Changing the auto-start box acts at
 * once and is undone if the change fails.
 */
#include "app/tools/sysset.h"
#include "widgets/CaptionFit.h"

#include "app/tools/DialogParts.h"
#include "app/tools/LogoffSettings.h"
#include "app/tools/PasswordChange.h"
#include "lang/LanguageBase.h"
#include "lang/LocaliseForm.h"
#include "lang/Messages.h"
#include "lang/StringTable.h"
#include "vault/SealedVault.h"
#include "vault/Settings.h"
#include "widgets/FormKit.h"
#include "widgets/Pictures.h"
#include "widgets/chameleonButton.h"

#include <QApplication>
#include <QCheckBox>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpressionValidator>
#include <QSignalBlocker>
#include <QSlider>
#include <QTabBar>
#include <QToolBar>
#include <QVBoxLayout>

namespace tessel {

namespace {

// String table number of the message shown after each successful save or conversion.
constexpr int kSaveDone = 180;

// Wraps long localised text so that it stays inside the page.
QLabel* wrappedLabel(const QString& text, QWidget* parent) {
    auto* label = new QLabel(text, parent);
    label->setWordWrap(true);
    return label;
}

// A save or close row: the owner-drawn button and its one-button toolbar.
QHBoxLayout* buttonRow(widgets::chameleonButton* button, QToolBar* bar) {
    // The toolbar sits on the left and the button on the right, with the free space between them.
    auto* row = new QHBoxLayout;
    row->addWidget(bar);
    row->addStretch();
    row->addWidget(button);
    return row;
}

} // namespace

// build creates every named widget before the form is localised and the captions are fitted; load
// fills the controls last, with the current values.
sysset::sysset(SessionState& state, vault::Connection& db, widgets::UserDialogs& ui,
               Autostart& autostart, QWidget* parent)
    : QDialog(parent), state_(state), db_(db), ui_(ui), autostart_(autostart) {
    setObjectName(QStringLiteral("sysset"));
    setWindowTitle(QStringLiteral("System Setting"));
    build();
    MakeTopmost(this);
    lang::LocaliseForm(this, lang::LanguageBase);
    widgets::FitCaptions(this);
    widgets::ResizeWithRoomForCaptions(
        this, QSize(widgets::TwipsToPixels(3495), widgets::TwipsToPixels(4290)));
    load();
}

void sysset::build() {
    // Tab index 0 is the password page and index 1 is the log-off page; showPage relies on this
    // order.
    TabStrip1 = new QTabBar(this);
    TabStrip1->setObjectName(QStringLiteral("TabStrip1"));
    TabStrip1->addTab(QStringLiteral("Password"));
    TabStrip1->addTab(QStringLiteral("Logout"));
    connect(TabStrip1, &QTabBar::currentChanged, this, &sysset::showPage);

    // The password page.
    Frameset1 = new QFrame(this);
    Frameset1->setObjectName(QStringLiteral("Frameset1"));
    Frameset1->setFrameShape(QFrame::StyledPanel);
    Textoldpwd = widgets::MakePasswordBox(QStringLiteral("Textoldpwd"), Frameset1);
    Textnewpwd = widgets::MakePasswordBox(QStringLiteral("Textnewpwd"), Frameset1);
    Textnewpwd2 = widgets::MakePasswordBox(QStringLiteral("Textnewpwd2"), Frameset1);
    // The numbers passed to MakeButton, AddToolButton and MakeCaption are string table numbers, as
    // lang::Text and showForm's use of 192 and 193 show.
    auto* savePassword = MakeButton(QStringLiteral("chameleonButton3"), 153, Frameset1);
    auto* Toolbarpwd = MakeToolBar(QStringLiteral("Toolbarpwd"), Frameset1);
    AddToolButton(Toolbarpwd, widgets::pictures::kToolSave, 153);
    auto* page1 = new QVBoxLayout(Frameset1);
    page1->addWidget(widgets::MakeCaption(QString(), 158, Frameset1));
    page1->addWidget(Textoldpwd);
    page1->addWidget(widgets::MakeCaption(QString(), 159, Frameset1));
    page1->addWidget(Textnewpwd);
    page1->addWidget(widgets::MakeCaption(QString(), 160, Frameset1));
    page1->addWidget(Textnewpwd2);
    page1->addStretch();
    page1->addLayout(buttonRow(savePassword, Toolbarpwd));
    CommandConvert = MakeButton(QStringLiteral("CommandConvert"), 192, Frameset1);
    page1->addWidget(CommandConvert);
    connect(CommandConvert, &QAbstractButton::clicked, this, &sysset::ConvertVault);
    connect(savePassword, &QAbstractButton::clicked, this, &sysset::SavePassword);
    // The toolbar holds one action, so any action it triggers means save.
    connect(Toolbarpwd, &QToolBar::actionTriggered, this, &sysset::SavePassword);
    // Enter moves from the old password to the new one, then to the confirmation; Enter in the
    // confirmation saves.
    connect(Textoldpwd, &QLineEdit::returnPressed, Textnewpwd, qOverload<>(&QWidget::setFocus));
    connect(Textnewpwd, &QLineEdit::returnPressed, Textnewpwd2, qOverload<>(&QWidget::setFocus));
    connect(Textnewpwd2, &QLineEdit::returnPressed, this, &sysset::SavePassword);

    // The log-off page, in the same place as the password page.
    Frameset2 = new QFrame(this);
    Frameset2->setObjectName(QStringLiteral("Frameset2"));
    Frameset2->setFrameShape(QFrame::StyledPanel);
    Slider1 = new QSlider(Qt::Horizontal, Frameset2);
    Slider1->setObjectName(QStringLiteral("Slider1"));
    // The slider counts minutes; a page step moves it by 5 minutes.
    Slider1->setRange(kSliderMinMinutes, kSliderMaxMinutes);
    Slider1->setPageStep(5);
    Labeltstep = new QLineEdit(Frameset2);
    Labeltstep->setObjectName(QStringLiteral("Labeltstep"));
    // Digits only, from none up to nine, so the box can be emptied while typing; ParseSeconds
    // decides on save whether the value is usable.
    Labeltstep->setValidator(new QRegularExpressionValidator(
        QRegularExpression(QStringLiteral("\\d{0,9}")), Labeltstep));
    CheckNever = widgets::MakeCheckBox(QStringLiteral("CheckNever"), 163, Frameset2);
    CheckExitApp = widgets::MakeCheckBox(QStringLiteral("CheckExitApp"), 164, Frameset2);
    Textclipclear = new QLineEdit(Frameset2);
    Textclipclear->setObjectName(QStringLiteral("Textclipclear"));
    // Up to four digits, at most 9999; the real upper bound is checked against
    // kMaxClipboardSeconds on save.
    Textclipclear->setValidator(new QRegularExpressionValidator(
        QRegularExpression(QStringLiteral("\\d{0,4}")), Textclipclear));
    // The box's caption is a label of its own that wraps, so a long caption in any language
    // stays inside the page instead of widening the dialog past the screen.
    CheckLockScreen = new QCheckBox(Frameset2);
    CheckLockScreen->setObjectName(QStringLiteral("CheckLockScreen"));
    auto* lockCaption = wrappedLabel(lang::Message(lang::Msg::LogOffWithScreen), Frameset2);
    lockCaption->setBuddy(CheckLockScreen);
    auto* saveLogoff = MakeButton(QStringLiteral("chameleonButton4"), 153, Frameset2);
    auto* Toolbarlogout = MakeToolBar(QStringLiteral("Toolbarlogout"), Frameset2);
    AddToolButton(Toolbarlogout, widgets::pictures::kToolSave, 153);
    auto* seconds = new QHBoxLayout;
    seconds->addWidget(Labeltstep);
    seconds->addWidget(widgets::MakeCaption(QString(), 162, Frameset2));
    auto* page2 = new QVBoxLayout(Frameset2);
    page2->addWidget(Slider1);
    page2->addLayout(seconds);
    page2->addWidget(CheckNever);
    page2->addWidget(CheckExitApp);
    auto* clipboard = new QHBoxLayout;
    clipboard->addWidget(Textclipclear);
    clipboard->addWidget(wrappedLabel(lang::Message(lang::Msg::ClipboardSecondsHint), Frameset2));
    page2->addWidget(wrappedLabel(lang::Message(lang::Msg::ClipboardClearAfter), Frameset2));
    page2->addLayout(clipboard);
    auto* lockRow = new QHBoxLayout;
    // Top alignment keeps the box level with the first line of the wrapped caption, and stretch 1
    // gives the caption all the remaining width.
    lockRow->addWidget(CheckLockScreen, 0, Qt::AlignTop);
    lockRow->addWidget(lockCaption, 1);
    page2->addLayout(lockRow);
    page2->addStretch();
    page2->addLayout(buttonRow(saveLogoff, Toolbarlogout));
    // Moving the slider replaces whatever was typed in the seconds box with the text that
    // SecondsText makes from the minutes.
    connect(Slider1, &QSlider::valueChanged, this,
            [this](int minutes) { Labeltstep->setText(SecondsText(minutes)); });
    connect(CheckNever, &QCheckBox::toggled, this, &sysset::neverChanged);
    connect(saveLogoff, &QAbstractButton::clicked, this, &sysset::SaveLogoffSettings);
    connect(Toolbarlogout, &QToolBar::actionTriggered, this, &sysset::SaveLogoffSettings);

    CheckAuto = widgets::MakeCheckBox(QStringLiteral("CheckAuto"), 165, this);
    connect(CheckAuto, &QCheckBox::toggled, this, &sysset::autoChanged);
    auto* close = MakeButton(QStringLiteral("chameleonButton1"), 154, this);
    auto* Toolbarexit = MakeToolBar(QStringLiteral("Toolbarexit"), this);
    AddToolButton(Toolbarexit, widgets::pictures::kToolReturn, 154);
    // The button and the toolbar both close without saving.
    connect(close, &QAbstractButton::clicked, this, &QDialog::close);
    connect(Toolbarexit, &QToolBar::actionTriggered, this, &QDialog::close);

    // The two pages share one place; each keeps its room while hidden, so switching pages
    // neither resizes the dialog nor leaves the hidden page at another size.
    for (QFrame* page : {Frameset1, Frameset2}) {
        // Without retained size, the hidden frame would give up its room in the grid and the
        // dialog would change size on every switch.
        QSizePolicy policy = page->sizePolicy();
        policy.setRetainSizeWhenHidden(true);
        page->setSizePolicy(policy);
    }
    // Both frames go into cell 0,0, and showPage decides which of them is visible.
    auto* pages = new QGridLayout;
    pages->addWidget(Frameset1, 0, 0);
    pages->addWidget(Frameset2, 0, 0);
    auto* form = new QVBoxLayout(this);
    form->addWidget(TabStrip1);
    form->addLayout(pages, 1);
    form->addWidget(CheckAuto);
    form->addLayout(buttonRow(close, Toolbarexit));
    // Starts on the password page, which matches the tab bar's initial index of 0.
    showPage(0);
}

void sysset::load() {
    showForm();
    // The stored seconds are shown as they are, not rounded through the slider's minutes.
    Labeltstep->setText(QString::number(state_.timecntall));
    {
        // The seconds box keeps the stored value until the user moves the slider.
        const QSignalBlocker quiet(Slider1);
        Slider1->setValue(SliderMinutes(state_.timecntall));
    }
    // A value set here acts as a click: the never rule runs before the exit box gets its value.
    CheckNever->setChecked(state_.CheckNeverval == 1);
    CheckExitApp->setChecked(state_.CheckExitApp == 1);
    Textclipclear->setText(QString::number(state_.ClipboardSeconds));
    // Set before CheckAuto, whose toggle is the only setting here that acts on the desktop at
    // once.
    CheckLockScreen->setChecked(state_.LockWithScreen);
    // Checking the box rewrites an existing entry with this program's path.
    CheckAuto->setChecked(autostart_.isOn());
}

void sysset::showPage(int index) {
    // Index 0 shows the password page; any other index shows the log-off page.
    Frameset1->setVisible(index == 0);
    Frameset2->setVisible(index != 0);
}

// Checking Never clears the exit box and disables it, so a save then writes exitApp 0; unchecking
// enables it again but leaves it unchecked.
void sysset::neverChanged(bool checked) {
    if (checked)
        CheckExitApp->setChecked(false);
    CheckExitApp->setEnabled(!checked);
}

void sysset::autoChanged(bool checked) {
    // Turning the box on registers this program's path with arguments built from the open vault's
    // path; turning it off removes the entry.
    const bool done = checked
                          ? autostart_.turnOn(TesselProgramPath(), AutostartArguments(db_.path()))
                          : autostart_.turnOff();
    if (done)
        return;
    // The box must not claim a state the desktop does not have.
    const QSignalBlocker quiet(CheckAuto);
    CheckAuto->setChecked(!checked);
    ui_.message(lang::Message(lang::Msg::AutostartNotChanged));
}

void sysset::SaveLogoffSettings() {
    // Both seconds boxes are checked before anything is written, so an invalid entry stops the
    // save with nothing stored.
    if (!ParseSeconds(Labeltstep->text())) {
        ui_.message(lang::Message(lang::Msg::InvalidSeconds));
        Labeltstep->setFocus();
        return;
    }
    bool numeric = false;
    vault::SafetySettings safety;
    // The text is trimmed before toInt: " 30 " gives 30, while an empty box leaves numeric false
    // and gets the invalid-seconds message.
    safety.clipboardSeconds = Textclipclear->text().trimmed().toInt(&numeric);
    safety.logOffWithScreen = CheckLockScreen->isChecked();
    if (!numeric || safety.clipboardSeconds < 0 ||
        safety.clipboardSeconds > vault::SafetySettings::kMaxClipboardSeconds) {
        ui_.message(lang::Message(lang::Msg::InvalidSeconds));
        Textclipclear->setFocus();
        return;
    }
    // The flags are stored as 1 or 0, the same values load compares CheckNeverval and CheckExitApp
    // against.
    const qint16 never = CheckNever->isChecked() ? 1 : 0;
    const qint16 exitApp = CheckExitApp->isChecked() ? 1 : 0;
    // When SaveLogoff returns false, the safety settings are neither written nor copied to state_.
    if (!SaveLogoff(state_, Labeltstep->text(), never, exitApp, db_, ui_))
        return;
    try {
        vault::WriteSafetySettings(safety, db_);
    } catch (const vault::VaultError& e) {
        ui_.failure(e);
        return;
    }
    // state_ is updated only after the vault write has succeeded, so the session never holds
    // values that the vault rejected.
    state_.ClipboardSeconds = safety.clipboardSeconds;
    state_.LockWithScreen = safety.logOffWithScreen;
    ui_.message(lang::Text(kSaveDone));
}

void sysset::SavePassword() {
    // A sealed vault derives two keys here, about a second in all.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const PasswordChangeResult result =
        ChangeMasterPassword(Textoldpwd->text(), Textnewpwd->text(), Textnewpwd2->text(), db_);
    QApplication::restoreOverrideCursor();
    // Saved shows the common save message; Incomplete shows nothing; any other result shows its
    // own text from PasswordChangeMessage.
    if (result == PasswordChangeResult::Saved)
        ui_.message(lang::Text(kSaveDone));
    else if (result != PasswordChangeResult::Incomplete)
        ui_.message(PasswordChangeMessage(result));
}

void sysset::setFormChangeHandler(std::function<void(const vault::FieldKeys&)> handler) {
    // Left empty unless this is called, in which case ConvertVault skips the call.
    formChanged_ = std::move(handler);
}

// The conversion button names the change it would make.
void sysset::showForm() {
    // When reading the form throws, sealed stays false and the button shows text 192, as it does
    // for an open vault.
    bool sealed = false;
    try {
        sealed = vault::FormOf(db_) == vault::VaultForm::Sealed;
    } catch (const vault::VaultError&) {
    }
    const int text = sealed ? 193 : 192;
    lang::SetTextNumber(CommandConvert, text);
    CommandConvert->setText(lang::Text(text));
}

void sysset::ConvertVault() {
    // The old password box also serves as the current master password for the conversion.
    const QString password = Textoldpwd->text();
    if (password.isEmpty()) {
        ui_.message(lang::Text(196));
        Textoldpwd->setFocus();
        return;
    }
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // Unlock checks the password and returns the current keys; the direction of the conversion
    // comes from these keys, not from the button's caption.
    const vault::UnlockResult check = vault::Unlock(db_, password);
    QApplication::restoreOverrideCursor();
    if (check.status == vault::UnlockResult::Status::Failed) {
        ui_.message(check.error);
        return;
    }
    if (check.status == vault::UnlockResult::Status::WrongPassword) {
        ui_.message(PasswordChangeMessage(PasswordChangeResult::InvalidOld));
        return;
    }
    const bool sealing = !check.keys.sealed();
    // Question 194 asks about sealing and 195 about unsealing; answering no leaves the vault
    // unchanged.
    if (!ui_.question(lang::Text(sealing ? 194 : 195)))
        return;
    // Unsealing keeps these open keys; sealing replaces them with SealVault's result, and the
    // handler receives whichever applies.
    vault::FieldKeys keys = vault::FieldKeys::Open();
    try {
        QApplication::setOverrideCursor(Qt::WaitCursor);
        if (sealing)
            keys = vault::SealVault(db_, password, vault::StandardSealCost());
        else
            vault::UnsealVault(db_, check.keys, password);
        QApplication::restoreOverrideCursor();
    } catch (const vault::VaultError& e) {
        // The cursor is restored on both paths, so a failed conversion does not leave the wait
        // cursor on.
        QApplication::restoreOverrideCursor();
        ui_.failure(e);
        return;
    }
    // After success the password is cleared, and showForm reads the form again so that the button
    // now names the opposite conversion.
    Textoldpwd->clear();
    showForm();
    if (formChanged_)
        formChanged_(keys);
    ui_.message(lang::Text(kSaveDone));
}

} // namespace tessel
