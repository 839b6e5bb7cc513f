/*
 * Builds the first-start language dialog: a combo box filled from the language list, a fixed hint
 * label, and an OK button wired to Confirm. Confirm turns the chosen row into the program's
 * language base, writes it to the vault and closes the dialog as accepted.
 */
#include "app/language.h"

#include "lang/LanguageBase.h"
#include "lang/StringTable.h"
#include "vault/Settings.h"
#include "widgets/Pictures.h"
#include "widgets/chameleonButton.h"

#include <QComboBox>
#include <QLabel>
#include <QVBoxLayout>

namespace tessel {

language::language(const QString& vaultPath, QWidget* parent)
    : QDialog(parent), vaultPath_(vaultPath) {
    setObjectName(QStringLiteral("language"));
    setWindowTitle(QStringLiteral("Language"));
    setWindowIcon(widgets::pictures::ProgramIcon());
    setWindowFlag(Qt::WindowStaysOnTopHint);
    setModal(true);

    list_ = new QComboBox(this);
    list_->setObjectName(QStringLiteral("list1"));
    for (const lang::LanguageInfo& info : lang::Languages())
        list_->addItem(info.caption, int(info.base));
    // The first row is chosen at start, matching the base of 0 set at the end of the constructor.
    list_->setCurrentIndex(0);

    auto* hint = new QLabel(QStringLiteral("Initial Password - 468"), this);
    hint->setObjectName(QStringLiteral("Label1"));

    auto* ok = new widgets::chameleonButton(QStringLiteral("OK"), this);
    ok->setObjectName(QStringLiteral("Command1"));
    ok->setButtonType(3);
    ok->setColorScheme(2);
    ok->setMinimumSize(67, 19);
    ok_ = ok;
    connect(ok, &QAbstractButton::clicked, this, &language::Confirm);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(list_);
    layout->addWidget(hint);
    layout->addWidget(ok, 0, Qt::AlignRight);

    // Building the dialog sets the program's language base to 0 before anything is chosen.
    lang::LanguageBase = 0;
}

void language::Confirm() {
    // The base comes from the row number times 100, not from the item data, so a row's place in
    // the list decides it: row 2 gives 200.
    lang::LanguageBase = qint16(list_->currentIndex() * 100);
    vault::WriteLanguage(vaultPath_, lang::LanguageBase);
    accept();
}

} // namespace tessel
