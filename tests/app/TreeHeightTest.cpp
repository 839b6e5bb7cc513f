#include "TreeHeight.h"
#include "TempVault.h"
#include "databasefunc.h"

#include <QFile>

#include <gtest/gtest.h>

using namespace tessel;

namespace {

QString storedExpend(const TempVault& tv) {
    vault::Connection db = tv.open();
    return vault::GetField(QStringLiteral("EXPEND"), QStringLiteral("tabsys"),
                           QStringLiteral("ID=1"), db);
}

void setExpend(const TempVault& tv, const QString& value) {
    vault::Connection db = tv.open();
    ASSERT_TRUE(vault::UpdateField(QStringLiteral("EXPEND"), value, QStringLiteral("tabsys"),
                                   QStringLiteral("ID=1"), db));
}

} // namespace

TEST(TreeHeight, SwitchShowsOnePictureForEachMode) {
    EXPECT_EQ(TreeSwitchFor(0), (TreeSwitchPictures{false, true}));
    EXPECT_EQ(TreeSwitchFor(1), (TreeSwitchPictures{true, false}));
    EXPECT_EQ(ToggledTreeHeight(0), 1);
    EXPECT_EQ(ToggledTreeHeight(1), 0);
}

TEST(TreeHeight, StoredModeSurvivesARestart) {
    TempVault tv;
    EXPECT_EQ(ReadTreeHeight(tv.path()), 0) << "a fresh vault starts with the short tree";
    {
        vault::Connection session = tv.open();
        EXPECT_TRUE(StoreTreeHeight(1, session));
    }
    EXPECT_EQ(storedExpend(tv), QStringLiteral("1"));
    EXPECT_EQ(ReadTreeHeight(tv.path()), 1);
    {
        vault::Connection session = tv.open();
        EXPECT_TRUE(StoreTreeHeight(0, session));
    }
    EXPECT_EQ(storedExpend(tv), QStringLiteral("0"));
    EXPECT_EQ(ReadTreeHeight(tv.path()), 0);
}

TEST(TreeHeight, LoggedOutWriteFailsQuietlyAndStoresNothing) {
    TempVault tv;
    vault::Connection closed;
    EXPECT_FALSE(StoreTreeHeight(1, closed));
    EXPECT_EQ(ReadTreeHeight(tv.path()), 0);
}

TEST(TreeHeight, OnlyTheTextOneMeansTallTree) {
    TempVault tv;
    for (const char* value : {"0", "", " 1", "2", "true", "01"}) {
        setExpend(tv, QLatin1String(value));
        EXPECT_EQ(ReadTreeHeight(tv.path()), 0) << value;
    }
    setExpend(tv, QStringLiteral("1"));
    EXPECT_EQ(ReadTreeHeight(tv.path()), 1);
}

TEST(TreeHeight, UnreadableVaultGivesTheShortTree) {
    TempVault tv;
    EXPECT_EQ(ReadTreeHeight(tv.folder() + QStringLiteral("/missing.ovk")), 0);
    QFile junk(tv.folder() + QStringLiteral("/junk.ovk"));
    ASSERT_TRUE(junk.open(QIODevice::WriteOnly));
    junk.write(QByteArray(4096, 'j'));
    junk.close();
    EXPECT_EQ(ReadTreeHeight(junk.fileName()), 0);
}
