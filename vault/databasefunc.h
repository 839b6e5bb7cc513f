#pragma once

#include "vault/Connection.h"
#include "vault/ErrorSink.h"
#include "vault/Items.h"

#include <QString>

namespace vault {

// The mark GetField answers when no row matches.
inline const QString kInvalidMark = QStringLiteral("无效");

// Tables and columns are checked against the vault's schema and conditions must have the form
// COLUMN=integer ("ID=1", "LINK_ID=7"); every value is bound. A name or condition of any other
// form is refused as an engine error would be.

// Sets one column of the first row matching the condition. False on any failure.
bool UpdateField(const QString& column, const QString& value, const QString& table,
                 const QString& condition, Connection& db);

// Number of rows matching the condition; 0 when none and on any failure.
int CountRows(const QString& column, const QString& table, const QString& condition,
              Connection& db);

// The column of the first matching row as text ("" for a null), or kInvalidMark when no row
// matches. Engine failures throw VaultError.
QString GetField(const QString& column, const QString& table, const QString& condition,
                 Connection& db);

// What keeps the vault from holding every table and column the program reads and writes, in
// words for the user; empty when nothing does. Throws VaultError on an engine failure.
QString SchemaProblem(Connection& db);

// One above the largest group identifier, 1 for an empty table. Throws VaultError.
qint32 NextGroupId(Connection& db);

// The routines below report a failure to `errors`, and also tell the caller (false, or 0 for
// AddGroup) so that a screen can keep what the user typed.

// mode "add" appends a new item (itemId is ignored); any other mode rewrites the item itemId.
// The fields are given plain and stored scrambled: the open form of Items.
bool SaveItem(const QString& mode, const ItemFields& fields, const QString& itemId,
              const QString& groupId, Connection& db, ErrorSink& errors);

bool SaveLogoffSettings(const QString& seconds, qint16 never, qint16 exitApp, Connection& db,
                        ErrorSink& errors);

// Appends a collapsed group; returns its identifier, or 0 on failure.
qint32 AddGroup(const QString& description, const QString& parentId, Connection& db,
                ErrorSink& errors);

bool DeleteRows(const QString& table, const QString& condition, Connection& db, ErrorSink& errors);

// Deletes one group row and lifts its child groups to its own parent, in one transaction, so
// that no group is left with a parent that no longer exists. Items are not touched: callers
// refuse to delete a group that still holds items.
bool DeleteGroup(qint32 groupId, Connection& db, ErrorSink& errors);

} // namespace vault
