#pragma once

#include "vault/Items.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <functional>

namespace tessel {

// Whether key occurs in text: exact code units, case-sensitive, no trimming. An empty key is
// found in every non-empty text and in no empty one.
bool ContainsKey(const QString& text, const QString& key);

// ContainsKey for one key and many texts. Texts in a vault are short, where a plain scan for
// the key's first code unit beats a prepared skip table.
class KeyMatcher {
public:
    explicit KeyMatcher(const QString& key) : key_(key) {}
    bool operator()(const QString& text) const;

private:
    QString key_;
};

// The main window's tree as the search reads it: how many nodes it has, and a walk over their
// texts in tree order that visits each once without building a list first.
struct NodeTexts {
    std::function<int()> count;
    std::function<void(const std::function<void(const QString&)>& visit)> forEach;

    // The texts of a list, for callers that hold one.
    static NodeTexts FromList(std::function<QStringList()> list);
};

// The node texts that contain key, in tree order. advance is called once per node.
QStringList DescriptionSearch(const NodeTexts& nodes, const QString& key,
                              const std::function<void()>& advance = {});
QStringList DescriptionSearch(const QStringList& nodeTexts, const QString& key,
                              const std::function<void()>& advance = {});

// The descriptions of the items one of whose five fields contains key, in the order of the
// stored descriptions, each item at most once. Reads every item in one pass. Throws
// vault::VaultError when the vault cannot be read.
QStringList FieldSearch(const vault::Items& items, const QString& key);

// Positions (0-based, tree order) of the nodes whose text equals line exactly.
QList<int> MatchingNodes(const QStringList& nodeTexts, const QString& line);
// Whether any node's text equals line exactly.
bool AnyNodeMatches(const NodeTexts& nodes, const QString& line);

} // namespace tessel
