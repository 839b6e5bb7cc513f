#pragma once

#include "Connection.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <functional>

namespace tessel {

// Whether key occurs in text: exact code units, case-sensitive, no trimming. An empty key is
// found in every non-empty text and in no empty one.
bool ContainsKey(const QString& text, const QString& key);

// The node texts that contain key, in tree order. advance is called once per node.
QStringList DescriptionSearch(const QStringList& nodeTexts, const QString& key,
                              const std::function<void()>& advance = {});

// The descriptions of the items one of whose five fields contains key, in the order of the
// stored descriptions, each item at most once. Reads every item in one pass. Throws
// vault::VaultError when the vault cannot be read.
QStringList FieldSearch(vault::Connection& db, const QString& key);

// Positions (0-based, tree order) of the nodes whose text equals line exactly.
QList<int> MatchingNodes(const QStringList& nodeTexts, const QString& line);

} // namespace tessel
