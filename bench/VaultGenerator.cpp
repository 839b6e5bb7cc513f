/*
 * Fills a vault connection with seeded, reproducible groups and items, continuing after the
 * highest ID already in tabmain so an existing vault can be extended. Groups are inserted first,
 * each either a root or the child of an earlier group, and their depths are tracked so no chain
 * grows past maxDepth. Items are then spread over those groups, and every item field is scrambled
 * and converted to a blob before binding. All inserts happen inside one transaction that is
 * committed only at the end.
 */
#include "bench/VaultGenerator.h"

#include "vault/Connection.h"
#include "vault/ScrambleField.h"
#include "vault/VaultFile.h"

#include <QFileInfo>
#include <QRandomGenerator>

#include <vector>

namespace bench {

namespace {

const char* const kWords[] = {"mail",   "bank",  "shop",   "forum", "work",  "home",
                              "travel", "cloud", "news",   "music", "photo", "games",
                              "school", "tax",   "health", "phone", "video", "code"};

// Joins count words drawn with repetition from kWords by single spaces; a count of 0 gives an
// empty string.
QString words(QRandomGenerator& rng, int count) {
    QStringList out;
    for (int i = 0; i < count; ++i)
        out << QLatin1String(kWords[rng.bounded(int(std::size(kWords)))]);
    return out.join(QLatin1Char(' '));
}

QString letters(QRandomGenerator& rng, int length) {
    // The alphabet has no l, I, O, 0 or 1, so generated passwords and names never contain those
    // characters.
    static const QString alphabet =
        QStringLiteral("abcdefghijkmnopqrstuvwxyzABCDEFGHJKLMNPQRSTUVWXYZ23456789!$%&*#");
    QString out(length, Qt::Uninitialized);
    for (int i = 0; i < length; ++i)
        out[i] = alphabet[rng.bounded(int(alphabet.size()))];
    return out;
}

// Scrambles with kFieldKey in both key positions and converts the result to a blob, which is the
// form the item columns receive.
QByteArray stored(const QString& plain) {
    return vault::FieldToBlob(vault::ScrambleField(plain, vault::kFieldKey, vault::kFieldKey));
}

} // namespace

void GenerateInto(vault::Connection& db, const VaultShape& shape) {
    // A fixed seed gives the same sequence of draws, so equal shapes produce equal content.
    QRandomGenerator rng(shape.seed);
    vault::Transaction tx(db);

    // coalesce turns the NULL that max gives on an empty table into 0, so the first new ID is 1.
    vault::Statement maxId = db.prepare(QStringLiteral("select coalesce(max(ID),0) from tabmain"));
    maxId.step();
    const qint64 firstId = maxId.integer(0) + 1;

    // Group i's parent is an earlier group of depth < maxDepth, or the root.
    std::vector<int> depth;
    vault::Statement group = db.prepare(
        QStringLiteral("insert into tabmain (ID,PID,DESCRIPT,IFEXPEND) values (?1,?2,?3,?4)"));
    for (int i = 0; i < shape.groups; ++i) {
        qint64 parent = 0;
        int d = 1;
        // About seven in ten groups after the first try to nest. For example, with maxDepth 6, a
        // candidate at depth 2 gives parent firstId+candidate and depth 3, while a candidate
        // already at depth 6 leaves the group a root at depth 1.
        if (i > 0 && rng.bounded(10) < 7) {
            const int candidate = rng.bounded(i);
            if (depth[candidate] < shape.maxDepth) {
                parent = firstId + candidate;
                d = depth[candidate] + 1;
            }
        }
        depth.push_back(d);
        group.bind(1, firstId + i)
            .bind(2, parent)
            .bind(3, words(rng, 1 + rng.bounded(2)) + QLatin1Char(' ') + QString::number(i))
            .bind(4, rng.bounded(3) == 0 ? QStringLiteral("true") : QStringLiteral("false"));
        group.step();
        // reset lets the same prepared statement be bound again for the next row.
        group.reset();
    }

    vault::Statement item = db.prepare(
        QStringLiteral("insert into tabmx (LINK_ID,FIELD_1,FIELD_2,FIELD_3,FIELD_4,FIELD_5) "
                       "values (?1,?2,?3,?4,?5,?6)"));
    for (int i = 0; i < shape.items; ++i) {
        const QString site = words(rng, 1) + QString::number(i);
        QString memo;
        // One item in three gets a memo of 3 to 22 words; the others store an empty memo, still
        // scrambled.
        if (rng.bounded(3) == 0)
            memo = words(rng, 3 + rng.bounded(20));
        // Item i goes to group i % groups, so items cycle through the groups; with no groups,
        // every item links to firstId.
        item.bind(1, firstId + (shape.groups ? i % shape.groups : 0))
            .bindBlob(2, stored(words(rng, 1 + rng.bounded(3)) + QLatin1Char(' ') + site))
            .bindBlob(
                3, stored(QStringLiteral("https://www.") + site + QStringLiteral(".example/login")))
            .bindBlob(4, stored(letters(rng, 6 + rng.bounded(10)) + QStringLiteral("@example.org")))
            .bindBlob(5, stored(letters(rng, 10 + rng.bounded(14))))
            .bindBlob(6, stored(memo));
        item.step();
        item.reset();
    }
    tx.commit();
}

void GenerateVault(const QString& path, const VaultShape& shape) {
    if (!QFileInfo::exists(path))
        vault::CreateVault(path);
    vault::Connection db = vault::Connection::open(path);
    GenerateInto(db, shape);
}

} // namespace bench
