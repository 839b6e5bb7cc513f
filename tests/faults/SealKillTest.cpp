// A process killed while it changes a vault's form or its master password: the vault opens
// with the old or the new password, in the old or the new form, and holds every item whole.
#include "bench/VaultGenerator.h"
#include "tests/common/ScriptedDialogs.h"
#include "tests/common/TempVault.h"
#include "tests/faults/ChildProcess.h"
#include "tests/faults/FaultFixtures.h"
#include "vault/SealedVault.h"
#include "vault/VaultFile.h"

#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>
#include <thread>

namespace {

const QString kOld = QStringLiteral("468");
const QString kNew = QStringLiteral("пароль-κωδικός-密码");

using Snapshot = std::vector<std::array<QString, 5>>;

Snapshot snapshot(vault::Connection& db, const vault::FieldKeys& keys) {
    Snapshot out;
    vault::Items(db, keys).forEach(vault::Items::Order::Description, [&](const vault::Item& i) {
        EXPECT_EQ(i.unreadable, 0u) << "item " << i.id;
        out.push_back({i.fields[0], i.fields[1], i.fields[2], i.fields[3], i.fields[4]});
    });
    // The two forms list a group's items in different orders (stored values against real
    // descriptions): the contents are compared, not the order.
    std::sort(out.begin(), out.end());
    return out;
}

// Starts the helper, waits until its transaction has begun (the journal beside the vault
// exists) or it ended, waits delayMs more and kills it. True when it was killed before ending.
bool killDuring(const QStringList& args, const QString& vaultPath, int delayMs) {
    ChildProcess child(HelperProgram(), args);
    EXPECT_TRUE(child.started());
    const QString journal = vaultPath + QStringLiteral("-journal");
    PollUntil([&] { return QFileInfo::exists(journal) || !child.running(); }, 60000, 200);
    std::this_thread::sleep_for(std::chrono::milliseconds(delayMs));
    const bool working = child.running();
    child.kill();
    return working;
}

struct Opened {
    vault::VaultForm form;
    QString password;
    Snapshot items;
};

// The vault after the kill: sound, unlocked by exactly one of the passwords.
Opened reopen(const QString& path) {
    EXPECT_EQ(IntegrityCheck(path), QStringLiteral("ok"));
    vault::Connection db = vault::Connection::open(path);
    Opened o{vault::FormOf(db), {}, {}};
    for (const QString& p : {kOld, kNew}) {
        const vault::UnlockResult r = vault::Unlock(db, p);
        EXPECT_NE(r.status, vault::UnlockResult::Status::Failed) << r.error.toStdString();
        if (r.status == vault::UnlockResult::Status::Unlocked) {
            EXPECT_TRUE(o.password.isEmpty()) << "both passwords open the vault";
            o.password = p;
            o.items = snapshot(db, r.keys);
        }
    }
    EXPECT_FALSE(o.password.isEmpty()) << "no password opens the vault";
    return o;
}

} // namespace

TEST(SealKill, AConversionKilledAtAnyMomentLeavesTheVaultWholeInItsOldOrNewForm) {
    int killedMidway = 0;
    for (const int delayMs : {0, 30, 120, 400}) {
        SCOPED_TRACE(delayMs);
        TempVault tv;
        Snapshot before;
        {
            vault::Connection db = tv.open();
            bench::GenerateInto(db, {20, 3000, 3, quint32(delayMs + 5)});
            before = snapshot(db, vault::FieldKeys::Open());
        }
        // Open to sealed, then (when that ended) sealed back to open.
        killedMidway += killDuring({QStringLiteral("seal"), tv.path(), kOld}, tv.path(), delayMs);
        Opened o = reopen(tv.path());
        EXPECT_EQ(o.password, kOld);
        EXPECT_TRUE(o.items == before);
        if (o.form != vault::VaultForm::Sealed)
            continue;
        killedMidway += killDuring({QStringLiteral("unseal"), tv.path(), kOld}, tv.path(), delayMs);
        o = reopen(tv.path());
        EXPECT_EQ(o.password, kOld);
        EXPECT_TRUE(o.items == before);
    }
    EXPECT_GT(killedMidway, 0) << "no kill fell inside a conversion";
}

TEST(SealKill, APasswordChangeKilledAtAnyMomentLeavesTheOldOrTheNewPasswordWorking) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("v.ovk"));
    vault::CreateSealedVault(path, kOld, vault::LeastSealCost());
    Snapshot before;
    {
        vault::Connection db = vault::Connection::open(path);
        ScriptedDialogs ui;
        const vault::FieldKeys keys = vault::Unlock(db, kOld).keys;
        const QString g =
            QString::number(vault::AddGroup(QStringLiteral("g"), QStringLiteral("0"), db, ui));
        for (int i = 0; i < 50; ++i)
            ASSERT_TRUE(vault::Items(db, keys).save(
                QStringLiteral("add"),
                {QStringLiteral("item %1").arg(i), QStringLiteral("https://%1.example").arg(i),
                 QStringLiteral("user%1").arg(i), QStringLiteral("pw-%1").arg(i), QString()},
                {}, g, ui));
        before = snapshot(db, keys);
    }
    // One change per run, killed as soon as its write has begun and at later moments: a kill
    // inside the change leaves the old password, one after it the new, never neither or both.
    int killedMidway = 0;
    bool keptOld = false, tookNew = false;
    for (const int delayMs : {0, 0, 2, 5, 10, 25, 60, 400}) {
        SCOPED_TRACE(delayMs);
        const Opened o = reopen(path);
        ASSERT_FALSE(o.password.isEmpty());
        const QString other = o.password == kOld ? kNew : kOld;
        killedMidway +=
            killDuring({QStringLiteral("rewrap"), path, o.password, other, QStringLiteral("1")},
                       path, delayMs);
        const Opened after = reopen(path);
        EXPECT_EQ(after.form, vault::VaultForm::Sealed);
        EXPECT_TRUE(after.items == before);
        keptOld = keptOld || after.password == o.password;
        tookNew = tookNew || after.password == other;
    }
    EXPECT_GT(killedMidway, 0) << "no kill fell inside a password change";
    EXPECT_TRUE(keptOld) << "no kill left the old password";
    EXPECT_TRUE(tookNew) << "no change outlived a kill";
}
