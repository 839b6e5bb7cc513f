#pragma once

#include "vault/Connection.h"
#include "vault/ErrorSink.h"
#include "vault/FieldKeys.h"

#include <QByteArrayView>
#include <QString>

#include <functional>
#include <optional>

namespace vault {

struct ItemFields {
    QString description; // FIELD_1
    QString address;     // FIELD_2: web address or local file
    QString userId;      // FIELD_3
    QString password;    // FIELD_4
    QString memo;        // FIELD_5

    QString& operator[](int field);
    const QString& operator[](int field) const;
};

constexpr int kItemFieldCount = 5;

struct Item {
    qint64 id = 0;
    qint64 groupId = 0;
    ItemFields fields;
    // Bit n set: field n could not be read (its text is then empty). Never shown as garbage.
    unsigned unreadable = 0;

    bool readable(int field) const { return (unreadable & (1u << field)) == 0; }
};

// The one place that reads and writes item fields. It knows how the vault keeps them (the keys
// say which form) and in which order items are listed: by description, code unit by code unit
// (an open vault: by the stored, scrambled description, as its queries always ordered them).
// Reads throw VaultError when the vault cannot be read.
class Items {
public:
    Items(Connection& db, FieldKeys keys) : db_(db), keys_(std::move(keys)) {}
    // The items of an open vault.
    static Items Open(Connection& db) { return Items(db, FieldKeys::Open()); }

    Connection& connection() const { return db_; }
    const FieldKeys& keys() const { return keys_; }

    // The item with this identifier, or nothing when there is none.
    std::optional<Item> read(qint64 id) const;

    enum class Order { Stored, Description };
    // Every item with all five fields: in description order, or in whatever order the file
    // hands them over (cheaper, for callers that sort only what they keep).
    void forEach(Order order, const std::function<void(const Item&)>& visit) const;

    // Where an item stands in the list order: keys compare by kind first, then byte by byte.
    struct OrderKey {
        int kind = 0;
        QByteArrayView bytes; // valid while the visit runs
    };
    // Every item with all five fields, in the order the file hands them over, each with its
    // key in the list order: for callers that sort compact records of their own.
    void forEachWithKey(const std::function<void(const Item&, const OrderKey&)>& visit) const;

    // Every item with its identifier, group and description only (the other fields empty), by
    // group and within it by description: all the tree needs.
    void forEachDescription(const std::function<void(const Item&)>& visit) const;

    // Whether description a comes before b in the list order.
    bool before(const QString& a, const QString& b) const;

    // mode "add" appends a new item (itemId is ignored); any other mode rewrites the item itemId.
    // A failure goes to errors, and the caller gets false.
    bool save(const QString& mode, const ItemFields& fields, const QString& itemId,
              const QString& groupId, ErrorSink& errors) const;
    // Removes the item itemId. A failure goes to errors, and the caller gets false.
    bool remove(const QString& itemId, ErrorSink& errors) const;

private:
    Item readRow(const Statement& st) const;
    void eachRow(Statement& st, const std::function<void(Item&)>& take) const;
    void checkForm() const;

    Connection& db_;
    FieldKeys keys_;
};

} // namespace vault
