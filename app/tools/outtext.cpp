/*
 * Asks for the master password once more, then exports every item to an unencrypted text file. The
 * constructor lays out a warning, the password box with its button and a red message line, then
 * replaces the warning with the text for the current language base. RunExport checks the password
 * and asks for a file name, starting in the export folder remembered for the run. It then records
 * that choice and hands the items and the path to ExportToText.
 */
#include "app/tools/outtext.h"
#include "widgets/CaptionFit.h"

#include "app/tools/DialogParts.h"
#include "app/tools/ExportToText.h"
#include "app/tools/ShowFileDialog.h"
#include "app/tools/StartFolders.h"
#include "lang/LanguageBase.h"
#include "lang/LocaliseForm.h"
#include "vault/Settings.h"
#include "vault/databasefunc.h"
#include "widgets/chameleonButton.h"

#include <QApplication>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

namespace tessel {

QString outtext::Warning(qint16 languageBase) {
    // Each listed language base value has its own warning. Any other value gives an empty string,
    // which the constructor ignores.
    switch (languageBase) {
    case 0:
        return QStringLiteral("Pay special attention to, the file outputted is the text file not "
                              "encrypted , among them may include your important information , "
                              "please pay attention to keeping properly");
    case 100:
        return QStringLiteral("特别注意，输出的文件为不加密的文本文件，其中可能包含了您的重要信息,"
                              "请注意妥善保管。");
    case 200:
        return QStringLiteral("Prête particulièrement l'attention, le document de rendement les "
                              "documents des textes qui ne chiffre pas, a probablement contenu "
                              "votre information importante, notent svp prend correctement soin "
                              "de.");
    case 300:
        return QStringLiteral("Besonders Anmerkungen, die Ausgabedatei für die Textdokumente, die "
                              "nicht verschlüsselt, hat vielleicht Ihre wichtigen Informationen, "
                              "beachten bitte kümmert richtig um umgegeben.");
    case 400:
        return QStringLiteral(
            "特に輸出する公文書闇号化するテキスト・ファィルためにそのなかに多分あなたの"
            "重要な情報に含むだと気を配る 適当に保管すると気を配ってください。 ");
    case 500:
        return QStringLiteral("特別注意，輸出的檔案為不加密的文字檔，其中可能包含了您的重要資訊，"
                              "請注意妥善保管。");
    default:
        return QString();
    }
}

outtext::outtext(vault::Items items, widgets::UserDialogs& ui, QWidget* parent)
    : QDialog(parent), items_(std::move(items)), ui_(ui) {
    setObjectName(QStringLiteral("outtext"));
    setWindowTitle(QStringLiteral("Output to Text"));

    Label1 = new QLabel(QStringLiteral("Label1"), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setWordWrap(true);
    // Plain text, so the warning is never read as rich-text markup.
    Label1->setTextFormat(Qt::PlainText);
    QLabel* Label2 = widgets::MakeCaption(QStringLiteral("Label2"), 155, this);
    TextPassword = widgets::MakePasswordBox(QStringLiteral("TextPassword"), this);
    auto* run = MakeButton(QStringLiteral("chameleonButton1"), 166, this);
    Labelmess = new QLabel(this);
    Labelmess->setObjectName(QStringLiteral("Labelmess"));
    Labelmess->setStyleSheet(QStringLiteral("color: #b00000"));
    connect(run, &QAbstractButton::clicked, this, &outtext::RunExport);
    // Enter in the password box runs the same export as the button.
    connect(TextPassword, &QLineEdit::returnPressed, this, &outtext::RunExport);

    auto* entry = new QGridLayout;
    entry->addWidget(Label2, 0, 0);
    entry->addWidget(TextPassword, 0, 1);
    entry->addWidget(run, 0, 2);
    auto* form = new QVBoxLayout(this);
    form->addWidget(Label1, 1);
    form->addLayout(entry);
    form->addWidget(Labelmess);

    MakeTopmost(this);
    lang::LocaliseForm(this, lang::LanguageBase);
    widgets::FitCaptions(this);
    const QString warning = Warning(lang::LanguageBase);
    // For a language base without a warning, Label1 keeps whatever it held after localising.
    if (!warning.isEmpty())
        Label1->setText(warning);
    resize(widgets::TwipsToPixels(5400), widgets::TwipsToPixels(2600));
}

void outtext::RunExport() {
    // Cleared first, so a message from an earlier attempt does not stay beside the result of this
    // one.
    Labelmess->clear();
    bool matches = false;
    // A sealed vault checks the password by unwrapping its key, which takes a moment.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    try {
        matches = vault::PasswordMatches(TextPassword->text(), items_.connection());
    } catch (const vault::VaultError& e) {
        // The wait cursor is undone on both paths before any message appears. The vault error goes
        // to the shared failure handler, and nothing is exported.
        QApplication::restoreOverrideCursor();
        ui_.failure(e);
        return;
    }
    QApplication::restoreOverrideCursor();
    if (!matches) {
        // A wrong password stops here, before any file dialog opens.
        Labelmess->setText(QStringLiteral("Invalid Password"));
        return;
    }
    // Proposes out.txt in the folder of this run's last export, or else in the home folder.
    const QString path = ShowFileDialog(
        ui_, kSaveFileDialog, QStringLiteral("out.txt"), QStringLiteral("TEXT File (*.TXT *.txt)"),
        QStringLiteral("TXT"), QStringLiteral("Output to Text"), StartFolder(FilePurpose::Export));
    // An empty path means the dialog was cancelled, so nothing is remembered or written.
    if (path.isEmpty())
        return;
    // The choice is remembered before writing, so the next export starts in this folder even if
    // this one fails.
    RememberChosenFile(FilePurpose::Export, path);
    ExportToText(items_, path, ui_);
}

} // namespace tessel
