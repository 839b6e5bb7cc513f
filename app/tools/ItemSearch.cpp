#include "ItemSearch.h"

#include "ScrambleField.h"

namespace tessel {

bool ContainsKey(const QString& text, const QString& key) {
    if (key.isEmpty())
        return !text.isEmpty();
    return text.contains(key, Qt::CaseSensitive);
}

QStringList DescriptionSearch(const QStringList& nodeTexts, const QString& key,
                              const std::function<void()>& advance) {
    QStringList found;
    for (const QString& text : nodeTexts) {
        if (ContainsKey(text, key))
            found << text;
        if (advance)
            advance();
    }
    return found;
}

QStringList FieldSearch(vault::Connection& db, const QString& key) {
    QStringList found;
    vault::Statement st = db.prepare(QStringLiteral(
        "select FIELD_1,FIELD_2,FIELD_3,FIELD_4,FIELD_5 from tabmx order by FIELD_1"));
    while (st.step()) {
        const QString description =
            vault::ScrambleField(st.text(0), vault::kFieldKey, vault::kFieldKey);
        bool hit = ContainsKey(description, key);
        for (int column = 1; column < 5 && !hit; ++column)
            hit = ContainsKey(
                vault::ScrambleField(st.text(column), vault::kFieldKey, vault::kFieldKey), key);
        if (hit)
            found << description;
    }
    return found;
}

QList<int> MatchingNodes(const QStringList& nodeTexts, const QString& line) {
    QList<int> positions;
    for (int i = 0; i < nodeTexts.size(); ++i)
        if (nodeTexts[i] == line)
            positions << i;
    return positions;
}

} // namespace tessel
