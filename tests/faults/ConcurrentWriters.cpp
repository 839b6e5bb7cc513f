/*
 * Runs the window-write and library-write helper commands at the same time into one group of a
 * fresh vault, then reads the vault back. Each item must appear exactly once, keyed by its
 * description. It must sit in the shared group and match WriterItem for its label and index, field
 * for field.
 */
#include "tests/faults/ConcurrentWriters.h"

#include "tests/common/ScriptedDialogs.h"
#include "tests/common/TempVault.h"
#include "tests/faults/ChildProcess.h"
#include "tests/faults/FaultFixtures.h"
#include "tests/faults/FaultItems.h"

#include <QHash>

#include <gtest/gtest.h>

namespace faults {

void ExpectBothWritersWhole(int count) {
    TempVault tv;
    qint32 group = 0;
    {
        vault::Connection db = tv.open();
        ScriptedDialogs ui;
        group = vault::AddGroup(QStringLiteral("Shared"), QStringLiteral("0"), db, ui);
        ASSERT_GT(group, 0);
    }
    const QStringList labels = {QStringLiteral("program"), QStringLiteral("library")};
    {
        const QStringList offscreen = {QStringLiteral("QT_QPA_PLATFORM=offscreen")};
        ChildProcess a(HelperProgram(),
                       {QStringLiteral("window-write"), tv.path(), QString::number(count),
                        labels[0], QStringLiteral("Shared")},
                       offscreen);
        ChildProcess b(HelperProgram(),
                       {QStringLiteral("library-write"), tv.path(), QString::number(count),
                        labels[1], QStringLiteral("Shared")},
                       offscreen);
        // For 150 items, 60000 + 150 * 200 = 90000 ms; b's limit only starts counting after a has
        // ended.
        const int limitMs = 60000 + count * 200;
        ASSERT_TRUE(a.wait(limitMs)) << "the first writer did not end";
        ASSERT_TRUE(b.wait(limitMs)) << "the second writer did not end";
        EXPECT_EQ(a.exitCode(), 0) << a.output().toStdString();
        EXPECT_EQ(b.exitCode(), 0) << b.output().toStdString();
    }
    EXPECT_EQ(IntegrityCheck(tv.path()), QLatin1String("ok"));
    QHash<QString, StoredItem> byDescription;
    for (const StoredItem& item : ReadItems(tv.path())) {
        // A repeated description is a failure, and the later item replaces the earlier one in the
        // map.
        EXPECT_FALSE(byDescription.contains(item.fields.description))
            << "twice: " << item.fields.description.toStdString();
        byDescription.insert(item.fields.description, item);
    }
    // The fresh vault held no items before, so exactly 2 * count must be stored.
    EXPECT_EQ(byDescription.size(), 2 * count);
    for (const QString& label : labels)
        for (int i = 0; i < count; ++i) {
            const vault::ItemFields expected = WriterItem(label, i);
            // value() gives an empty item when the description is absent, which the ASSERT then
            // reports and stops on.
            const StoredItem stored = byDescription.value(expected.description);
            ASSERT_EQ(stored.fields.description, expected.description) << "missing";
            EXPECT_EQ(stored.group, group);
            EXPECT_EQ(stored.fields.address, expected.address);
            EXPECT_EQ(stored.fields.userId, expected.userId);
            EXPECT_EQ(stored.fields.password, expected.password);
            EXPECT_EQ(stored.fields.memo, expected.memo);
        }
}

} // namespace faults
