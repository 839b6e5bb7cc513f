/*
 * Checks what happens before the main window opens: PrepareVault creates a missing vault readable
 * and writable by its owner only and marks the first start, while it refuses unusable files with
 * an error naming the path and leaves them unchanged; the language dialog stores its choice in the
 * vault and in lang::LanguageBase.
 */
#include "app/VaultStartup.h"
#include "app/language.h"
#include "lang/LanguageBase.h"
#include "tests/common/TempVault.h"
#include "vault/Settings.h"
#include "vault/databasefunc.h"
#include "widgets/Pictures.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <unistd.h>

using namespace tessel;

TEST(Startup, MissingVaultIsCreatedPrivateAndMarksTheFirstStart) {
    QTemporaryDir dir;
    const QString path = dir.path() + QStringLiteral("/new/data.ovk");
    const VaultStartup s = PrepareVault(path);
    EXPECT_TRUE(s.error.isEmpty()) << s.error.toStdString();
    EXPECT_TRUE(s.firstStart);
    EXPECT_EQ(QFile::permissions(path),
              QFile::ReadOwner | QFile::WriteOwner | QFile::ReadUser | QFile::WriteUser);
    // The vault now exists, so a second call is not a first start.
    const VaultStartup again = PrepareVault(path);
    EXPECT_FALSE(again.firstStart);
    EXPECT_TRUE(again.error.isEmpty());
}

TEST(Startup, UnusableFilesAreNamedAndLeftAsTheyAre) {
    QTemporaryDir dir;
    const QString damaged = dir.path() + QStringLiteral("/damaged.ovk");
    {
        QFile f(damaged);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        // A file of 4096 repeated bytes that PrepareVault must reject as a vault.
        f.write(QByteArray(4096, '\x5a'));
    }
    TempVault readOnly;
    QFile::setPermissions(readOnly.path(), QFile::ReadOwner);
    const QString folder = dir.path() + QStringLiteral("/a-folder.ovk");
    QDir().mkdir(folder);
    QStringList paths = {damaged, folder};
    if (::geteuid() != 0) // permissions do not bind the superuser
        paths << readOnly.path();

    for (const QString& path : paths) {
        QFile before(path);
        // The contents are kept so that the comparison after PrepareVault shows nothing was
        // written; a folder cannot be opened and compares as empty both times.
        const QByteArray bytes = before.open(QIODevice::ReadOnly) ? before.readAll() : QByteArray();
        before.close();
        const VaultStartup s = PrepareVault(path);
        EXPECT_FALSE(s.error.isEmpty()) << path.toStdString();
        EXPECT_TRUE(s.error.contains(path)) << s.error.toStdString();
        EXPECT_FALSE(s.firstStart);
        QFile after(path);
        EXPECT_EQ(after.open(QIODevice::ReadOnly) ? after.readAll() : QByteArray(), bytes);
    }
}

TEST(Language, FirstStartDialogStoresTheChosenLanguage) {
    TempVault tv;
    tessel::language dialog(tv.path());
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Language"));
    // The program's own picture, as every window of the program has.
    EXPECT_EQ(dialog.windowIcon().pixmap(32).toImage(),
              widgets::pictures::ProgramIcon().pixmap(32).toImage());
    // Six languages, with English preselected at index 0.
    ASSERT_EQ(dialog.list1()->count(), 6);
    EXPECT_EQ(dialog.list1()->currentIndex(), 0);
    EXPECT_EQ(dialog.list1()->itemText(0), QStringLiteral("English(default)"));
    EXPECT_EQ(dialog.list1()->itemText(3), QStringLiteral("German Deutsch"));
    EXPECT_NE(dialog.findChild<QLabel*>(QStringLiteral("Label1")), nullptr);
    EXPECT_EQ(dialog.findChild<QLabel*>(QStringLiteral("Label1"))->text(),
              QStringLiteral("Initial Password - 468"));

    dialog.list1()->setCurrentIndex(3);
    QTest::mouseClick(dialog.okButton(), Qt::LeftButton);
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    // Choosing index 3 sets the base to 300, which is stored in the LANGUAGE field of tabsys row
    // ID=1 as " 300", with a leading blank.
    EXPECT_EQ(lang::LanguageBase, 300);
    vault::Connection db = tv.open();
    EXPECT_EQ(vault::GetField(QStringLiteral("LANGUAGE"), QStringLiteral("tabsys"),
                              QStringLiteral("ID=1"), db),
              QStringLiteral(" 300"));
    EXPECT_EQ(vault::ReadLanguage(tv.path()), 300);
    // LanguageBase is global, so it is reset to keep later tests in this binary from seeing 300.
    lang::LanguageBase = 0;
}
