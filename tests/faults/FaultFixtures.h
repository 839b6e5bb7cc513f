#pragma once

#include "vault/databasefunc.h"

#include <QByteArray>
#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>

// What the fault tests read back from a vault and from the files around it.

QByteArray FileBytes(const QString& path);
void WriteBytes(const QString& path, const QByteArray& bytes);

// The answer of the engine's full integrity check through a fresh connection ("ok" for a sound
// vault), or the open's error.
QString IntegrityCheck(const QString& vaultPath);

struct StoredItem {
    qint64 id = 0;
    qint64 group = 0;
    vault::ItemFields fields;
};
// Every item, unscrambled, in identifier order. Throws vault::VaultError.
QList<StoredItem> ReadItems(const QString& vaultPath);
// Number of items, or -1 while the vault cannot be read (a writer may hold it).
int ItemCount(const QString& vaultPath);
// Identifiers of the groups.
QList<qint64> GroupIds(const QString& vaultPath);

// A folder of count favourites, perFolder in each sub-folder "Part N" of folder/Big, with CR LF
// line ends and no program section yet. Returns the top folder (folder/Big).
QString MakeFavorites(const QString& folder, int count, int perFolder);

// Names in folder (files and sub-folders), sorted.
QStringList FolderEntries(const QString& folder);

struct HelperResult {
    bool finished = false; // ended by itself within the time limit
    int exitCode = -1;
    int signal = 0;
    QStringList messages; // the "message: " lines: what the user would have been shown
    QString output;
};
// Runs faults_helper with args to its end (killed after timeoutMs).
HelperResult RunHelper(const QStringList& args, int timeoutMs);
