// The clipboard time and the screen-lock switch in the settings row, in fresh vaults and in
// vaults made before these settings existed.
#include "tests/common/TempVault.h"
#include "vault/Settings.h"

#include <gtest/gtest.h>

namespace {

TEST(SafetySettings, AVaultWithoutTheColumnsReadsTheDefaultsAndGainsThemAtTheFirstSave) {
    TempVault tv;
    vault::Connection db = tv.open();
    const vault::SafetySettings fresh = vault::ReadSafetySettings(db);
    EXPECT_EQ(fresh.clipboardSeconds, 10);
    EXPECT_TRUE(fresh.logOffWithScreen);

    vault::SafetySettings changed;
    changed.clipboardSeconds = 45;
    changed.logOffWithScreen = false;
    vault::WriteSafetySettings(changed, db);
    // Written again once the columns exist, and read back by a new connection.
    changed.clipboardSeconds = 0;
    vault::WriteSafetySettings(changed, db);
    vault::Connection again = tv.open();
    const vault::SafetySettings read = vault::ReadSafetySettings(again);
    EXPECT_EQ(read.clipboardSeconds, 0);
    EXPECT_FALSE(read.logOffWithScreen);
}

TEST(SafetySettings, ValuesOutOfRangeAreRefusedOnWriteAndReadAsTheDefault) {
    TempVault tv;
    vault::Connection db = tv.open();
    for (qint32 seconds : {-1, vault::SafetySettings::kMaxClipboardSeconds + 1}) {
        vault::SafetySettings bad;
        bad.clipboardSeconds = seconds;
        EXPECT_THROW(vault::WriteSafetySettings(bad, db), vault::VaultError) << seconds;
    }
    vault::WriteSafetySettings({}, db);
    // Another writer's value out of range, and a column emptied outside the program.
    db.exec(QStringLiteral("update tabsys set FIELD_CLIPCLEAR=99999, FIELD_LOCKWITHSCREEN=null"));
    const vault::SafetySettings read = vault::ReadSafetySettings(db);
    EXPECT_EQ(read.clipboardSeconds, 10);
    EXPECT_TRUE(read.logOffWithScreen);
}

} // namespace
