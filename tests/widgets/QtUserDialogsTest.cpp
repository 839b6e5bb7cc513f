/*
 * Drives QtUserDialogs through its message, question, open-file and save-file dialogs. Each test
 * arms AnswerNextModal before making the blocking call, so the callback runs inside the dialog's
 * own event loop. There it records what the dialog shows, then clicks, accepts or rejects it. The
 * recorded values are checked only after the call returns. The caption passed to the constructor
 * is expected as the window title of message boxes.
 */
#include "widgets/QtUserDialogs.h"
#include "tests/widgets/TestApp.h"

#include <QDialogButtonBox>
#include <QFileDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using widgets::QtUserDialogs;

namespace {

// ASSERT_NE in a void helper returns only from the helper, so a modal that is not a message box is
// reported as a failure and nothing is clicked.
void PressMessageButton(QWidget* modal, QMessageBox::StandardButton which) {
    auto* box = qobject_cast<QMessageBox*>(modal);
    ASSERT_NE(box, nullptr);
    box->button(which)->click();
}

} // namespace

TEST(QtUserDialogs, MessageShowsTheCaptionTheTextAndOnlyOkOnTop) {
    TestApp();
    QtUserDialogs dialogs(QStringLiteral("Orvik"));
    QString title, text;
    bool onTop = false;
    QMessageBox::StandardButtons buttons;
    // The returned flag shows afterwards whether the callback ran at all, which separates a dialog
    // that never appeared from one that showed the wrong content.
    auto seen = AnswerNextModal([&](QWidget* modal) {
        auto* box = qobject_cast<QMessageBox*>(modal);
        ASSERT_NE(box, nullptr);
        title = box->windowTitle();
        text = box->text();
        buttons = box->standardButtons();
        onTop = box->windowFlags().testFlag(Qt::WindowStaysOnTopHint);
        box->button(QMessageBox::Ok)->click();
    });
    dialogs.message(QStringLiteral("Saved."));
    EXPECT_TRUE(*seen);
    EXPECT_EQ(title, QStringLiteral("Orvik"));
    EXPECT_EQ(text, QStringLiteral("Saved."));
    // Exactly one button is expected: a plain message offers Ok and no Cancel.
    EXPECT_EQ(buttons, QMessageBox::StandardButtons(QMessageBox::Ok));
    EXPECT_TRUE(onTop);
}

TEST(QtUserDialogs, QuestionIsTrueForOkAndFalseForCancelOrEscape) {
    TestApp();
    QtUserDialogs dialogs(QStringLiteral("Tessel"));
    AnswerNextModal([](QWidget* m) { PressMessageButton(m, QMessageBox::Ok); });
    EXPECT_TRUE(dialogs.question(QStringLiteral("Delete?")));
    AnswerNextModal([](QWidget* m) { PressMessageButton(m, QMessageBox::Cancel); });
    EXPECT_FALSE(dialogs.question(QStringLiteral("Delete?")));
    // reject() is what Escape triggers on a dialog, and question must report false for it just as
    // for Cancel.
    AnswerNextModal([](QWidget* m) { qobject_cast<QDialog*>(m)->reject(); });
    EXPECT_FALSE(dialogs.question(QStringLiteral("Delete?")));
}

TEST(QtUserDialogs, OpenFileStartsInTheFolderWithTheFilterAndReturnsTheChosenPath) {
    TestApp();
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    // An existing file is created so that selectFile names a real entry in the folder.
    QFile file(folder.filePath(QStringLiteral("backup.OVK")));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();
    QtUserDialogs dialogs(QStringLiteral("Tessel"));
    QString title, directory;
    QStringList filters;
    bool onTop = false;
    AnswerNextModal([&](QWidget* modal) {
        auto* dialog = qobject_cast<QFileDialog*>(modal);
        ASSERT_NE(dialog, nullptr);
        title = dialog->windowTitle();
        directory = dialog->directory().absolutePath();
        filters = dialog->nameFilters();
        onTop = dialog->windowFlags().testFlag(Qt::WindowStaysOnTopHint);
        dialog->selectFile(folder.filePath(QStringLiteral("backup.OVK")));
        static_cast<QDialog*>(dialog)->accept(); // QFileDialog::accept checks the name
    });
    // The argument groups the title, the filter string, the initial name and the start folder; the
    // ";;" in the filter string must come out as two separate name filters.
    const QString chosen = dialogs.openFile({QStringLiteral("Restore"),
                                             QStringLiteral("Backup (*.OVK);;All files (*)"),
                                             QStringLiteral("*.*"), folder.path()});
    EXPECT_EQ(chosen, folder.filePath(QStringLiteral("backup.OVK")));
    EXPECT_EQ(title, QStringLiteral("Restore"));
    EXPECT_EQ(directory, QDir(folder.path()).absolutePath());
    EXPECT_EQ(filters, (QStringList{"Backup (*.OVK)", "All files (*)"}));
    EXPECT_TRUE(onTop);
}

TEST(QtUserDialogs, SaveFileProposesTheInitialNameAndCancelGivesEmpty) {
    TestApp();
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    QtUserDialogs dialogs(QStringLiteral("Tessel"));
    QString proposed;
    AnswerNextModal([&](QWidget* modal) {
        auto* dialog = qobject_cast<QFileDialog*>(modal);
        ASSERT_NE(dialog, nullptr);
        EXPECT_EQ(dialog->acceptMode(), QFileDialog::AcceptSave);
        // fileNameEdit is the object name of the name field in Qt's own file dialog. If it is not
        // found, proposed stays empty and the check below fails rather than crashing.
        if (auto* name = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit")))
            proposed = name->text();
        static_cast<QDialog*>(dialog)->accept(); // QFileDialog::accept checks the name
    });
    const QString chosen =
        dialogs.saveFile({QStringLiteral("Export"), QStringLiteral("Text (*.txt)"),
                          QStringLiteral("out.txt"), folder.path()});
    EXPECT_EQ(proposed, QStringLiteral("out.txt"));
    // Accepting without typing must return the proposed name joined to the start folder.
    EXPECT_EQ(chosen, folder.filePath(QStringLiteral("out.txt")));

    // Rejecting the save dialog, here with an empty filter, must make saveFile return an empty
    // string.
    AnswerNextModal([](QWidget* modal) { qobject_cast<QDialog*>(modal)->reject(); });
    EXPECT_TRUE(dialogs
                    .saveFile({QStringLiteral("Export"), QString(), QStringLiteral("out.txt"),
                               folder.path()})
                    .isEmpty());
}

// A short message must not leave the title elided: the box is as wide as the title needs in a
// bold title-bar font, with room for the window manager's icon and buttons.
TEST(QtUserDialogs, ABoxIsWideEnoughForItsWholeTitle) {
    TestApp();
    const QString title = QStringLiteral("Orvik 0.1");
    QtUserDialogs dialogs(title);
    // The same width rule is checked once for a message and once for a question.
    for (const bool asking : {false, true}) {
        int width = 0;
        int needed = 0;
        auto seen = AnswerNextModal([&](QWidget* modal) {
            QFont bold = modal->font();
            bold.setBold(true);
            // For example, if the bold title measures 70 pixels, the box must be at least 190
            // pixels wide.
            needed = QFontMetrics(bold).horizontalAdvance(title) + 120;
            width = modal->width();
            qobject_cast<QDialog*>(modal)->reject();
        });
        if (asking)
            dialogs.question(QStringLiteral("?"));
        else
            dialogs.message(QStringLiteral("Ok"));
        EXPECT_TRUE(*seen);
        EXPECT_GE(width, needed) << (asking ? "question" : "message");
    }
}
