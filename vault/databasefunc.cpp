/*
 * Reads and writes the vault's tables with SQL text built only from the fixed kSchema list. Table
 * and column names are matched case-insensitively against that list, and the list's own spelling
 * is pasted into the statement. Every value, including the integer of a COLUMN=integer condition,
 * is bound. checkedTable, checkedColumn and parseCondition throw VaultError on anything else.
 * UpdateField and CountRows turn that into false or 0, while GetField, NextGroupId and
 * SchemaProblem let it through. The write routines pass it to the ErrorSink through reported.
 * AddGroup and DeleteGroup run their statements inside a Transaction that is committed only after
 * the last step.
 */
#include "vault/databasefunc.h"

#include "vault/Identifier.h"
#include <QRegularExpression>

#include <array>

namespace vault {

namespace {

// One table's name and the columns the program relies on, checked by SchemaProblem and used to
// validate caller-supplied names.
struct TableSchema {
    const char* table;
    std::initializer_list<const char*> columns;
};

const std::array<TableSchema, 3> kSchema = {{
    {"tabmain", {"ID", "PID", "DESCRIPT", "IFEXPEND"}},
    {"tabmx", {"ID", "LINK_ID", "FIELD_1", "FIELD_2", "FIELD_3", "FIELD_4", "FIELD_5"}},
    {"tabsys",
     {"ID", "FIELD_1", "LANGUAGE", "EXPEND", "FIELD_COUNT", "FIELD_CHECKNEVER", "FIELD_EXITAPP"}},
}};

// Surrounding blanks are trimmed before the case-insensitive compare, so " TabMain " finds
// tabmain; the error quotes the name as the caller gave it.
const TableSchema& checkedTable(const QString& table) {
    for (const TableSchema& t : kSchema)
        if (table.trimmed().compare(QLatin1String(t.table), Qt::CaseInsensitive) == 0)
            return t;
    throw VaultError(QStringLiteral("Could not find table '%1'.").arg(table));
}

// Returns the schema's spelling, not the caller's: "field_1" becomes "FIELD_1". This means only
// names from the list ever reach the SQL text.
QString checkedColumn(const TableSchema& t, const QString& column) {
    const QString name = column.trimmed();
    for (const char* c : t.columns)
        if (name.compare(QLatin1String(c), Qt::CaseInsensitive) == 0)
            return QLatin1String(c);
    throw VaultError(QStringLiteral("Unknown field name: '%1'.").arg(column));
}

struct Condition {
    QString column;
    qint64 value;
};

Condition parseCondition(const TableSchema& t, const QString& condition) {
    // Exactly one name, "=", and an optional minus with 1 to 18 digits, blanks allowed around each
    // part. Eighteen digits always fit in qint64. For example, " LINK_ID = -7 " gives {LINK_ID,
    // -7}, while "ID=1 or 1=1" fails.
    static const QRegularExpression form(QStringLiteral("^\\s*(\\w+)\\s*=\\s*(-?\\d{1,18})\\s*$"));
    const auto m = form.match(condition);
    if (!m.hasMatch())
        throw VaultError(QStringLiteral("Syntax error in condition '%1'.").arg(condition));
    // The column is checked against the same table, so a condition cannot name another table's
    // column.
    return {checkedColumn(t, m.captured(1)), m.captured(2).toLongLong()};
}

// Runs a write, shows its failure through the sink and reports it to the caller.
template <typename Write> bool reported(ErrorSink& errors, Write&& write) {
    try {
        write();
        return true;
    } catch (const VaultError& e) {
        errors.failure(e);
        return false;
    }
}

} // namespace

// Walks kSchema in order and returns the first gap it finds, so the user sees one problem at a
// time.
QString SchemaProblem(Connection& db) {
    for (const TableSchema& t : kSchema) {
        // A table name is no value that could be bound; these come from the list above.
        Statement st = db.prepare(QStringLiteral("PRAGMA table_info(%1)").arg(t.table));
        // table_info yields one row per existing column; only its "name" column is kept.
        QStringList present;
        while (st.step())
            present << st.text(st.columnIndex(QStringLiteral("name")));
        // table_info returns no rows for a table that does not exist, which is how a missing table
        // is told apart from one that lacks columns.
        if (present.isEmpty())
            return QStringLiteral("the table %1 is missing").arg(QLatin1String(t.table));
        // Extra columns are allowed; only the listed ones must be present.
        for (const char* column : t.columns)
            if (!present.contains(QLatin1String(column), Qt::CaseInsensitive))
                return QStringLiteral("the table %1 has no column %2")
                    .arg(QLatin1String(t.table), QLatin1String(column));
    }
    return {};
}

bool UpdateField(const QString& column, const QString& value, const QString& table,
                 const QString& condition, Connection& db) {
    try {
        const TableSchema& t = checkedTable(table);
        const QString col = checkedColumn(t, column);
        // The inner select picks the lowest rowid among the matches, so at most one row changes
        // even when several rows match the condition.
        const Condition where = parseCondition(t, condition);
        Statement st = db.prepare(QStringLiteral("update %1 set %2=?1 where rowid=(select rowid "
                                                 "from %1 where %3=?2 order by rowid limit 1)")
                                      .arg(QLatin1String(t.table), col, where.column));
        st.bind(1, value).bind(2, where.value);
        st.step();
        // No matching row leaves changes() at 0, which is reported as false.
        return db.changes() == 1;
    } catch (const VaultError&) {
        return false;
    }
}

int CountRows(const QString& column, const QString& table, const QString& condition,
              Connection& db) {
    try {
        const TableSchema& t = checkedTable(table);
        // "*" stands for the whole row; any other column is only validated, since the count is of
        // matching rows whatever the column.
        if (column.trimmed() != QLatin1String("*"))
            checkedColumn(t, column);
        const Condition where = parseCondition(t, condition);
        Statement st = db.prepare(QStringLiteral("select count(*) from %1 where %2=?1")
                                      .arg(QLatin1String(t.table), where.column));
        st.bind(1, where.value);
        // count(*) yields one row; the 0 covers a step that returns none.
        return st.step() ? int(st.integer(0)) : 0;
    } catch (const VaultError&) {
        return 0;
    }
}

QString GetField(const QString& column, const QString& table, const QString& condition,
                 Connection& db) {
    const TableSchema& t = checkedTable(table);
    const QString col = checkedColumn(t, column);
    const Condition where = parseCondition(t, condition);
    // As in UpdateField, the row with the lowest rowid wins when several match.
    Statement st = db.prepare(QStringLiteral("select %2 from %1 where %3=?1 order by rowid limit 1")
                                  .arg(QLatin1String(t.table), col, where.column));
    st.bind(1, where.value);
    // kInvalidMark lets the caller tell "no row" apart from a null or an empty value, both of
    // which come back as an empty text.
    if (!st.step())
        return kInvalidMark;
    return st.isNull(0) ? QString() : st.text(0);
}

qint32 NextGroupId(Connection& db) {
    Statement st = db.prepare(QStringLiteral("select MAX(ID) as tt from tabmain"));
    // MAX over an empty table gives one null row, hence the isNull check. For example, IDs 1, 4
    // and 9 give 10, and identifiers freed by deletion are not reused.
    if (!st.step() || st.isNull(0))
        return 1;
    return qint32(st.integer(0) + 1);
}

bool SaveItem(const QString& mode, const ItemFields& fields, const QString& itemId,
              const QString& groupId, Connection& db, ErrorSink& errors) {
    // A temporary Items over the same connection performs this one save.
    return Items(db, FieldKeys::Open()).save(mode, fields, itemId, groupId, errors);
}

bool SaveLogoffSettings(const QString& seconds, qint16 never, qint16 exitApp, Connection& db,
                        ErrorSink& errors) {
    return reported(errors, [&] {
        Statement st =
            db.prepare(QStringLiteral("update tabsys set FIELD_COUNT=?1,"
                                      "FIELD_CHECKNEVER=?2,FIELD_EXITAPP=?3 where ID=1"));
        // never and exitApp are widened to qint64 for binding, while seconds is bound as text.
        st.bind(1, seconds).bind(2, qint64(never)).bind(3, qint64(exitApp));
        st.step();
        // Only the settings row ID=1 is written; if it is absent, the update changes nothing, and
        // that is turned into a failure.
        if (db.changes() != 1)
            throw VaultError(QStringLiteral("No current record."));
    });
}

qint32 AddGroup(const QString& description, const QString& parentId, Connection& db,
                ErrorSink& errors) {
    qint32 id = 0;
    const bool ok = reported(errors, [&] {
        // The parent is parsed before the transaction opens, so a bad parent fails without
        // touching the vault.
        const qint64 parent = IdFromText(parentId, "parent identifier");
        // The identifier is taken and used inside one write transaction, so two writers on
        // one vault never hand out the same identifier.
        Transaction tx(db);
        const qint32 next = NextGroupId(db);
        Statement st = db.prepare(QStringLiteral(
            "insert into tabmain (ID,PID,DESCRIPT,IFEXPEND) values (?1,?2,?3,'false')"));
        st.bind(1, qint64(next)).bind(2, parent).bind(3, description);
        st.step();
        tx.commit();
        // id is set only after the commit returns, so any failure leaves it at 0.
        id = next;
    });
    return ok ? id : 0;
}

bool DeleteRows(const QString& table, const QString& condition, Connection& db, ErrorSink& errors) {
    // Deletes every matching row, unlike UpdateField and GetField, which touch only the first; a
    // condition matching nothing is no failure.
    return reported(errors, [&] {
        const TableSchema& t = checkedTable(table);
        const Condition where = parseCondition(t, condition);
        Statement st = db.prepare(
            QStringLiteral("delete from %1 where %2=?1").arg(QLatin1String(t.table), where.column));
        st.bind(1, where.value);
        st.step();
    });
}

bool DeleteGroup(qint32 groupId, Connection& db, ErrorSink& errors) {
    return reported(errors, [&] {
        Transaction tx(db);
        // Children of the group (PID = groupId) take the group's own PID. The exists clause stops
        // the lift when the group is missing, where the subselect would give null. Example: with 5
        // under 1 and 8, 9 under 5, deleting 5 puts 8 and 9 under 1.
        Statement lift = db.prepare(QStringLiteral(
            "update tabmain set PID=(select PID from tabmain where ID=?1) where PID=?1 and "
            "exists (select 1 from tabmain where ID=?1)"));
        lift.bind(1, qint64(groupId));
        lift.step();
        // The row is deleted only after its children are lifted; a throw in either step skips the
        // commit.
        Statement del = db.prepare(QStringLiteral("delete from tabmain where ID=?1"));
        del.bind(1, qint64(groupId));
        del.step();
        tx.commit();
    });
}

} // namespace vault
