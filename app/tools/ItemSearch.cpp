#include "ItemSearch.h"

#include "ScrambleField.h"

#include <algorithm>
#include <string_view>
#include <vector>

namespace tessel {

bool ContainsKey(const QString& text, const QString& key) {
    if (key.isEmpty())
        return !text.isEmpty();
    return text.contains(key, Qt::CaseSensitive);
}

bool KeyMatcher::operator()(const QString& text) const {
    if (key_.isEmpty())
        return !text.isEmpty();
    const std::u16string_view haystack(reinterpret_cast<const char16_t*>(text.utf16()),
                                       size_t(text.size()));
    const std::u16string_view needle(reinterpret_cast<const char16_t*>(key_.utf16()),
                                     size_t(key_.size()));
    return haystack.find(needle) != std::u16string_view::npos;
}

NodeTexts NodeTexts::FromList(std::function<QStringList()> list) {
    return {[list] { return int(list().size()); },
            [list](const std::function<void(const QString&)>& visit) {
                for (const QString& text : list())
                    visit(text);
            }};
}

QStringList DescriptionSearch(const NodeTexts& nodes, const QString& key,
                              const std::function<void()>& advance) {
    QStringList found;
    if (!nodes.forEach)
        return found;
    const KeyMatcher contains(key);
    nodes.forEach([&](const QString& text) {
        if (contains(text))
            found << text;
        if (advance)
            advance();
    });
    return found;
}

QStringList DescriptionSearch(const QStringList& nodeTexts, const QString& key,
                              const std::function<void()>& advance) {
    return DescriptionSearch(NodeTexts::FromList([&nodeTexts] { return nodeTexts; }), key, advance);
}

QStringList FieldSearch(vault::Connection& db, const QString& key) {
    // The rows are read in stored order and only the hits are sorted, by their stored
    // (scrambled) description in code-unit order: the order "order by FIELD_1" gives, without
    // sorting every item of the vault.
    struct Hit {
        QString stored;
        QString description;
    };
    std::vector<Hit> hits;
    const KeyMatcher contains(key);
    vault::Statement st =
        db.prepare(QStringLiteral("select FIELD_1,FIELD_2,FIELD_3,FIELD_4,FIELD_5 from tabmx"));
    while (st.step()) {
        const QString stored = st.text(0);
        const QString description =
            vault::ScrambleField(stored, vault::kFieldKey, vault::kFieldKey);
        bool hit = contains(description);
        for (int column = 1; column < 5 && !hit; ++column)
            hit =
                contains(vault::ScrambleField(st.text(column), vault::kFieldKey, vault::kFieldKey));
        if (hit)
            hits.push_back({stored, description});
    }
    std::stable_sort(hits.begin(), hits.end(), [](const Hit& a, const Hit& b) {
        return std::lexicographical_compare(
            a.stored.begin(), a.stored.end(), b.stored.begin(), b.stored.end(),
            [](QChar x, QChar y) { return x.unicode() < y.unicode(); });
    });
    QStringList found;
    found.reserve(qsizetype(hits.size()));
    for (const Hit& h : hits)
        found << h.description;
    return found;
}

QList<int> MatchingNodes(const QStringList& nodeTexts, const QString& line) {
    QList<int> positions;
    for (int i = 0; i < nodeTexts.size(); ++i)
        if (nodeTexts[i] == line)
            positions << i;
    return positions;
}

bool AnyNodeMatches(const NodeTexts& nodes, const QString& line) {
    bool found = false;
    if (nodes.forEach)
        nodes.forEach([&](const QString& text) { found = found || text == line; });
    return found;
}

} // namespace tessel
