#pragma once

#include "vault/Connection.h"
#include "vault/FieldKeys.h"
#include "vault/Items.h"

#include <QByteArray>

#include <atomic>
#include <functional>
#include <vector>

namespace vault {

// Hands over every row of st (ID, LINK_ID, then one to five sealed fields) as an item, in the
// rows' order. Opening a field costs about a microsecond and a walk opens up to five per item,
// so the rows go in batches: while other cores open one batch's fields, this thread reads the
// next batch, then helps to open the rest, then hands the batch over.
void WalkSealedRows(Statement& st, const FieldKeys& keys, const std::function<void(Item&)>& take);

// A batch of such rows: what they hold, copied out of the engine, then opened by any number of
// threads at once, each taking the next few rows that nobody has taken.
class SealedBatch {
public:
    explicit SealedBatch(const FieldKeys& keys) : keys_(keys) {}
    SealedBatch(const SealedBatch&) = delete;
    SealedBatch& operator=(const SealedBatch&) = delete;

    // Reads the next rows of st; false when it had none left. finished is set once st has
    // handed over its last row: a statement stepped past its end would start over.
    bool read(Statement& st, bool& finished);
    // Opens the fields under the vault key of rows nobody has taken yet, until none are left
    // (key: its bytes, readable while this runs; null when it is wiped). Safe on any thread.
    void openSome(const unsigned char* key);
    // The items once every openSome has returned: the fields that the library filed as sealed
    // boxes are opened here, on the thread that holds the keys.
    std::vector<Item>& finish();

private:
    struct Row {
        qint64 id = 0;
        qint64 groupId = 0;
        int fields = 0;
        qsizetype offset[kItemFieldCount] = {};
        qsizetype size[kItemFieldCount] = {};
    };
    QByteArrayView stored(const Row& row, int field) const {
        return QByteArrayView(stored_.constData() + row.offset[field], row.size[field]);
    }
    void openRows(const unsigned char* key, size_t begin, size_t end);

    const FieldKeys& keys_;
    std::vector<Row> rows_;
    QByteArray stored_;
    std::vector<Item> items_;
    std::atomic<size_t> next_ = 0; // the first row nobody has taken
};

} // namespace vault
