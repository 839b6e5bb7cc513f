/*
 * Matches a key against the main tree's node texts or against every field of every vault item, and
 * finds nodes whose text equals a line. Both searches share KeyMatcher, which compares raw UTF-16
 * code units with no case folding; NodeTexts lets the tree be walked through callbacks or built
 * from a list.
 */
#include "app/tools/ItemSearch.h"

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
    // The QString data is viewed in place as char16_t, so nothing is copied; the empty key has
    // already been handled above.
    const std::u16string_view haystack(reinterpret_cast<const char16_t*>(text.utf16()),
                                       size_t(text.size()));
    const std::u16string_view needle(reinterpret_cast<const char16_t*>(key_.utf16()),
                                     size_t(key_.size()));
    return haystack.find(needle) != std::u16string_view::npos;
}

NodeTexts NodeTexts::FromList(std::function<QStringList()> list) {
    // Each call to count or forEach calls list again, so the list is rebuilt on every call.
    return {[list] { return int(list().size()); },
            [list](const std::function<void(const QString&)>& visit) {
                for (const QString& text : list())
                    visit(text);
            }};
}

QStringList DescriptionSearch(const NodeTexts& nodes, const QString& key,
                              const std::function<void()>& advance) {
    QStringList found;
    // Without forEach there are no hits, and advance is never called.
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

QStringList FieldSearch(const vault::Items& items, const QString& key) {
    // The rows are read in stored order and only the hits are sorted, by the list order of
    // descriptions, without sorting every item of the vault.
    std::vector<QString> hits;
    const KeyMatcher contains(key);
    items.forEach(vault::Items::Order::Stored, [&](const vault::Item& item) {
        for (int field = 0; field < vault::kItemFieldCount; ++field) {
            // The return ends this item's lambda at its first matching field, so an item that
            // matches in several fields is listed once.
            if (contains(item.fields[field])) {
                hits.push_back(item.fields.description);
                return;
            }
        }
    });
    // stable_sort keeps stored order among descriptions that items.before ranks as equal.
    std::stable_sort(hits.begin(), hits.end(),
                     [&items](const QString& a, const QString& b) { return items.before(a, b); });
    QStringList found;
    found.reserve(qsizetype(hits.size()));
    for (QString& h : hits)
        found << std::move(h);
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
