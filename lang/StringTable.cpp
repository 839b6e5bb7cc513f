/*
 * Turns the program's and the library's text rows into two lookup tables keyed by string id, built
 * on first use. It answers lookups either by id or by text number plus the current LanguageBase,
 * and lists the six languages with their bases.
 */
#include "lang/StringTable.h"

#include "lang/LanguageBase.h"
#include "lang/TextRows.h"

#include <QHash>

namespace lang {

namespace {

constexpr int kBlockSize = 100;

QHash<int, QString> BuildIndex(std::span<const TextRow> rows) {
    QHash<int, QString> index;
    for (const TextRow& row : rows) {
        for (int block = 0; block < 6; ++block) {
            // Block b of row n gets id n + 100·b, so row 155 in German (block 3) becomes 455.
            // insert replaces an earlier value with the same id.
            index.insert(row.number + block * kBlockSize, QString::fromUtf16(row.texts[block]));
        }
    }
    return index;
}

const QHash<int, QString>& Index(Table table) {
    // Both statics are initialised together on the first call, whichever table is asked for.
    static const QHash<int, QString> program = BuildIndex(ProgramTextRows());
    static const QHash<int, QString> library = BuildIndex(LibraryTextRows());
    return table == Table::Program ? program : library;
}

} // namespace

std::optional<QString> LoadString(Table table, int id) {
    const QHash<int, QString>& index = Index(table);
    const auto it = index.constFind(id);
    if (it == index.constEnd()) {
        return std::nullopt;
    }
    return *it;
}

QString Text(int number, Table table) {
    // A missing id becomes an empty string, for example text 126, which has no row.
    return LoadString(table, LanguageBase + number).value_or(QString());
}

const std::array<LanguageInfo, 6>& Languages() {
    static const std::array<LanguageInfo, 6> languages{{
        {0, QStringLiteral("mnuen"), QStringLiteral("English(default)")},
        {100, QStringLiteral("mnucn"), QString::fromUtf16(u"Chinese(simplified) 中文简体")},
        {200, QStringLiteral("mnufr"), QStringLiteral("France")},
        {300, QStringLiteral("mnuge"), QStringLiteral("German Deutsch")},
        {400, QStringLiteral("mnujp"), QStringLiteral("Jepanese")},
        {500, QStringLiteral("mnucc"), QString::fromUtf16(u"Chinese 中文Big5")},
    }};
    return languages;
}

} // namespace lang
