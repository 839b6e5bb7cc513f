/*
 * Test helpers that read and write vault rows with raw SQL through vault::Connection, without
 * going through the dialog. Groups live in tabmain as ID, parent ID and name. Items live in tabmx,
 * tied to a group by LINK_ID, with five text fields that are read back through ScrambleField.
 */
#pragma once

#include "vault/Connection.h"
#include "vault/ScrambleField.h"
#include "vault/databasefunc.h"

#include <QList>
#include <QString>

// Small readers and writers of vault rows for the tests, straight through the engine.
struct StoredItem {
    qint64 group = 0;
    vault::ItemFields fields;
};

// The dialog tests use parent 0 to make a root group.
inline void RawGroup(vault::Connection& db, qint32 id, qint32 parent, const QString& name) {
    vault::Statement st =
        db.prepare(QStringLiteral("insert into tabmain (ID,PID,DESCRIPT) values (?1,?2,?3)"));
    st.bind(1, qint64(id)).bind(2, qint64(parent)).bind(3, name);
    st.step();
}

// Inserts an item with only its group link set, which is enough for that group to count as holding
// items.
inline void RawItem(vault::Connection& db, qint32 group) {
    vault::Statement st = db.prepare(QStringLiteral("insert into tabmx (LINK_ID) values (?1)"));
    st.bind(1, qint64(group));
    st.step();
}

// Rows come back in ID order, so index 0 is the first item stored. Each of the five fields goes
// through ScrambleField with kFieldKey before it is compared with plain text.
inline QList<StoredItem> StoredItems(vault::Connection& db) {
    vault::Statement st = db.prepare(QStringLiteral(
        "select LINK_ID,FIELD_1,FIELD_2,FIELD_3,FIELD_4,FIELD_5 from tabmx order by ID"));
    QList<StoredItem> items;
    auto f = [&](int i) {
        return vault::ScrambleField(st.text(i), vault::kFieldKey, vault::kFieldKey);
    };
    while (st.step())
        items.append({st.integer(0), {f(1), f(2), f(3), f(4), f(5)}});
    return items;
}

struct StoredGroup {
    qint32 id;
    qint32 parent;
    QString name;
    friend bool operator==(const StoredGroup&, const StoredGroup&) = default;
};

inline QList<StoredGroup> StoredGroups(vault::Connection& db) {
    vault::Statement st =
        db.prepare(QStringLiteral("select ID,PID,DESCRIPT from tabmain order by ID"));
    QList<StoredGroup> groups;
    while (st.step())
        groups.append({qint32(st.integer(0)), qint32(st.integer(1)), st.text(2)});
    return groups;
}
