/*
 * Tests the password-guarded text export dialog, outtext. The fixture saves one item, "Bank" with
 * password "pw", under group "1". Each test types into TextPassword, runs the export through
 * RunExport or the Return key, and checks the Labelmess line, the file requests and the messages
 * that ScriptedDialogs recorded. It also checks the per-language warning text shown in Label1.
 */
#include "tests/common/TestApplication.h"

#include "app/tools/outtext.h"
#include "lang/LanguageBase.h"
#include "tests/common/ScriptedDialogs.h"
#include "tests/common/TempVault.h"
#include "vault/databasefunc.h"

#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

using namespace tessel;

namespace {

class OuttextTest : public ::testing::Test {
protected:
    OuttextTest() {
        TestApp();
        // One saved record, so a finished export reports "Processed 1 records." and writes "pw" on
        // a CRLF line.
        vault::SaveItem(QStringLiteral("add"),
                        {QStringLiteral("Bank"), {}, {}, QStringLiteral("pw"), {}}, {},
                        QStringLiteral("1"), db, ui);
    }
    TempVault tv;
    vault::Connection db = tv.open();
    ScriptedDialogs ui;
    QTemporaryDir dir;
    QString target = dir.filePath(QStringLiteral("out.txt"));
};

} // namespace

// A rejected password only sets Labelmess: no file dialog opens and no message box appears.
TEST_F(OuttextTest, AWrongPasswordIsToldOnTheMessageLineAndNothingElseHappens) {
    outtext form(vault::Items::Open(db), ui);
    form.findChild<QLineEdit*>(QStringLiteral("TextPassword"))->setText(QStringLiteral("469"));
    form.RunExport();
    EXPECT_EQ(form.findChild<QLabel*>(QStringLiteral("Labelmess"))->text(),
              QStringLiteral("Invalid Password"));
    EXPECT_TRUE(ui.fileRequests.isEmpty());
    EXPECT_TRUE(ui.messages.isEmpty());
}

// After a failed attempt, pressing Return in the password field runs the export and clears the
// earlier error first.
TEST_F(OuttextTest, TheRightPasswordAsksForTheFileAndExports) {
    outtext form(vault::Items::Open(db), ui);
    auto* password = form.findChild<QLineEdit*>(QStringLiteral("TextPassword"));
    auto* mess = form.findChild<QLabel*>(QStringLiteral("Labelmess"));
    password->setText(QStringLiteral("bad"));
    form.RunExport();
    ASSERT_FALSE(mess->text().isEmpty());

    password->setText(QStringLiteral("468"));
    ui.paths.push_back(target);
    QTest::keyClick(password, Qt::Key_Return);
    EXPECT_TRUE(mess->text().isEmpty()); // cleared at each attempt
    ASSERT_EQ(ui.fileRequests.size(), 1);
    EXPECT_EQ(ui.fileRequests[0].title, QStringLiteral("Output to Text"));
    EXPECT_EQ(ui.fileRequests[0].initialName, QStringLiteral("out.txt"));
    EXPECT_TRUE(ui.fileRequests[0].filter.contains(QStringLiteral("*.TXT")));
    EXPECT_EQ(ui.messages, QStringList{"Processed 1 records."});
    QFile out(target);
    ASSERT_TRUE(out.open(QIODevice::ReadOnly));
    EXPECT_TRUE(out.readAll().contains("pw\r\n"));
    EXPECT_TRUE(form.findChild<QLineEdit*>(QStringLiteral("TextPassword")) != nullptr);
}

// No path is queued in ui.paths, so the file request comes back empty, like a cancel: nothing is
// written and no message appears.
TEST_F(OuttextTest, CancellingTheFileDialogDoesNothing) {
    outtext form(vault::Items::Open(db), ui);
    form.findChild<QLineEdit*>(QStringLiteral("TextPassword"))->setText(QStringLiteral("468"));
    form.RunExport();
    EXPECT_EQ(ui.fileRequests.size(), 1);
    EXPECT_TRUE(ui.messages.isEmpty());
    EXPECT_FALSE(QFile::exists(target));
}

TEST_F(OuttextTest, TheWarningFollowsTheLanguage) {
    // Each base from 0 to 500 in steps of 100 has a non-empty warning; 600 has none. LanguageBase
    // is global, so it is reset to 0 afterwards so that other tests are not affected.
    for (qint16 base : {0, 100, 200, 300, 400, 500}) {
        lang::LanguageBase = base;
        outtext form(vault::Items::Open(db), ui);
        EXPECT_EQ(form.findChild<QLabel*>(QStringLiteral("Label1"))->text(),
                  outtext::Warning(base));
        EXPECT_FALSE(outtext::Warning(base).isEmpty());
    }
    lang::LanguageBase = 0;
    EXPECT_TRUE(
        outtext::Warning(0).startsWith(QStringLiteral("Pay special attention to, the file")));
    EXPECT_TRUE(outtext::Warning(400).endsWith(QStringLiteral("ください。 ")));
    EXPECT_TRUE(outtext::Warning(600).isEmpty());
    // A "?" in place of a letter lost to a wrong code page is not shown; the intended letter is.
    for (qint16 base : {0, 100, 200, 300, 400, 500})
        EXPECT_FALSE(outtext::Warning(base).contains(QLatin1Char('?'))) << base;
    EXPECT_TRUE(outtext::Warning(400).contains(QStringLiteral("テキスト・ファィル")));
}
