// What a copied vault file gives away to someone who has it and the database key printed in
// the README, and nothing else: the file is decrypted as the standard shell would, and its
// plain bytes are searched for every typed secret in every encoding the program might use.
#include "tests/common/ScriptedDialogs.h"
#include "vault/Encodepass.h"
#include "vault/Items.h"
#include "vault/ScrambleField.h"
#include "vault/SealedVault.h"
#include "vault/VaultFile.h"
#include "vault/databasefunc.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <iostream>

using namespace vault;

namespace {

const QString kMaster = QStringLiteral("Mañana-пароль-42");

// Typed through the program (the first) and through the library (the second).
const ItemFields kProgramItem = {QStringLiteral("Kestrel Savings"),
                                 QStringLiteral("https://kestrel.example/login"),
                                 QStringLiteral("heron.walker"), QStringLiteral("Tr0ub4dor&3x"),
                                 QStringLiteral("PIN 4815 in the blue folder")};
const ItemFields kLibraryItem = {QStringLiteral("Osprey Mail"),
                                 QStringLiteral("https://osprey.example/inbox"),
                                 QStringLiteral("kite.runner"), QStringLiteral("Qw3rtyPlover!"),
                                 QStringLiteral("Selected text from the page")};

QByteArray utf16(const QString& s, bool bigEndian) {
    QByteArray out;
    for (QChar c : s) {
        const char hi = char(c.unicode() >> 8), lo = char(c.unicode() & 0xff);
        out += bigEndian ? QByteArray{&hi, 1} + QByteArray{&lo, 1}
                         : QByteArray{&lo, 1} + QByteArray{&hi, 1};
    }
    return out;
}

struct Encoding {
    const char* name;
    QByteArray (*bytes)(const QString&);
};
const Encoding kEncodings[] = {
    {"UTF-8", [](const QString& s) { return s.toUtf8(); }},
    {"UTF-16LE", [](const QString& s) { return utf16(s, false); }},
    {"UTF-16BE", [](const QString& s) { return utf16(s, true); }},
    {"XOR-scrambled BE",
     [](const QString& s) { return utf16(ScrambleField(s, kFieldKey, kFieldKey), true); }},
    {"XOR-scrambled LE",
     [](const QString& s) { return utf16(ScrambleField(s, kFieldKey, kFieldKey), false); }},
};

// The whole database as plain bytes, with the key from the README: every table and index.
QByteArray decryptedFile(const QString& path, const QString& folder) {
    const QString plain = folder + QStringLiteral("/plain.db");
    QFile::remove(plain);
    {
        // The vault's connection may not create files; an empty file is an empty database.
        QFile empty(plain);
        EXPECT_TRUE(empty.open(QIODevice::WriteOnly));
    }
    {
        Connection db = Connection::open(path);
        Statement attach = db.prepare(QStringLiteral("attach database ?1 as plaintext key ''"));
        attach.bind(1, plain);
        attach.step();
        db.exec(QStringLiteral("select sqlcipher_export('plaintext')"));
        db.exec(QStringLiteral("detach database plaintext"));
    }
    QFile f(plain);
    EXPECT_TRUE(f.open(QIODevice::ReadOnly));
    return f.readAll();
}

// Writes both items into the vault at path, as the program and the library write them.
void fill(const QString& path, bool sealed) {
    ScriptedDialogs ui;
    Connection db = Connection::open(path);
    const QString group =
        QString::number(AddGroup(QStringLiteral("Banking"), QStringLiteral("0"), db, ui));
    const UnlockResult program = Unlock(db, kMaster);
    ASSERT_EQ(program.status, UnlockResult::Status::Unlocked);
    ASSERT_EQ(program.keys.sealed(), sealed);
    ASSERT_TRUE(Items(db, FilingKeys(db)).save(QStringLiteral("add"), kLibraryItem, {}, group, ui));
    ASSERT_TRUE(Items(db, program.keys).save(QStringLiteral("add"), kProgramItem, {}, group, ui));
    // An edit: the first version's text must not linger either.
    ItemFields edited = kProgramItem;
    edited.memo += QStringLiteral(" (edited)");
    ASSERT_TRUE(Items(db, program.keys)
                    .save(QStringLiteral("edit"), edited, QStringLiteral("2"), group, ui));
    if (sealed) {
        EXPECT_EQ(SealFiledItems(db, program.keys), 1);
    }
}

// Every (secret, encoding) found in the bytes, printed as a table for the record.
int findings(const QByteArray& raw, const char* form) {
    int found = 0;
    std::cout << "raw read of the " << form << " vault (" << raw.size() << " bytes decrypted)\n";
    std::vector<std::pair<const char*, QString>> secrets;
    const char* names[] = {"description", "address", "user ID", "password", "memo"};
    for (const ItemFields* item : {&kProgramItem, &kLibraryItem})
        for (int f = 0; f < kItemFieldCount; ++f)
            secrets.push_back({names[f], (*item)[f]});
    secrets.push_back({"master password", kMaster});
    for (const auto& [what, text] : secrets) {
        std::cout << "  " << what << " \"" << text.toStdString() << "\":";
        for (const Encoding& e : kEncodings) {
            const bool hit = raw.contains(e.bytes(text));
            found += hit ? 1 : 0;
            std::cout << ' ' << e.name << (hit ? "=FOUND" : "=no");
        }
        std::cout << '\n';
    }
    const bool encoding = raw.contains(EncodePassword(kMaster).toUtf8());
    found += encoding ? 1 : 0;
    std::cout << "  master password encoding " << EncodePassword(kMaster).toStdString() << ": "
              << (encoding ? "FOUND" : "no") << '\n';
    return found;
}

} // namespace

TEST(RawRead, AnOpenVaultGivesEverythingAwayAndASealedOneNothing) {
    QTemporaryDir dir;
    const QString open = dir.filePath(QStringLiteral("open.ovk"));
    CreateVault(open);
    {
        // The master password of the open form, set as the settings dialog sets it.
        Connection db = Connection::open(open);
        ASSERT_TRUE(UpdateField(QStringLiteral("FIELD_1"), EncodePassword(kMaster),
                                QStringLiteral("tabsys"), QStringLiteral("ID=1"), db));
    }
    fill(open, false);
    const QByteArray openRaw = decryptedFile(open, dir.path());
    // The open form hides the fields from a casual look only: every one of them is there,
    // scrambled, and so is the password's encoding. This shows the search would see them.
    for (const ItemFields* item : {&kProgramItem, &kLibraryItem})
        for (int f = 0; f < kItemFieldCount; ++f)
            EXPECT_TRUE(openRaw.contains(kEncodings[3].bytes((*item)[f])));
    EXPECT_GT(findings(openRaw, "open"), 0);

    const QString sealed = dir.filePath(QStringLiteral("sealed.ovk"));
    CreateSealedVault(sealed, kMaster, LeastSealCost());
    fill(sealed, true);
    const QByteArray sealedRaw = decryptedFile(sealed, dir.path());
    EXPECT_TRUE(sealedRaw.contains("Banking")); // group names stay readable, as documented
    EXPECT_EQ(findings(sealedRaw, "sealed"), 0);

    // The same holds after the open vault is sealed in place: nothing of its old form stays.
    {
        Connection db = Connection::open(open);
        SealVault(db, kMaster, LeastSealCost());
    }
    EXPECT_EQ(findings(decryptedFile(open, dir.path()), "converted"), 0);
}
