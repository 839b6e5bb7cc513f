/*
 * Walks a statement's rows in batches and opens their sealed fields on several threads. A batch
 * copies up to 1024 rows' bytes into one buffer; openSome lets any thread claim the next 32-row
 * slice through an atomic counter, and finish opens the box fields on the calling thread.
 * WalkSealedRows alternates two batches so that reading the next one overlaps opening the current
 * one; a batch's helpers are waited for before its items are handed over, and it is refilled only
 * after that.
 */
#include "vault/SealedBatch.h"

#include "vault/Sealing.h"

#include <algorithm>
#include <future>
#include <memory>
#include <system_error>
#include <thread>

namespace vault {

namespace {
constexpr size_t kBatchRows = 1024;
constexpr size_t kRowsPerTake = 32;
// At most three helper threads join the walking thread on a batch.
constexpr size_t kMostHelpers = 3;
// Columns 0 and 1 hold ID and LINK_ID; the fields start at column 2.
constexpr int kFirstField = 2;

bool isBox(QByteArrayView stored) {
    return KindOf(stored.constData(), size_t(stored.size())) == SealedKind::Box;
}
} // namespace

bool SealedBatch::read(Statement& st, bool& finished) {
    rows_.clear();
    stored_.resize(0);
    while (!finished && rows_.size() < kBatchRows) {
        if (!st.step()) {
            finished = true;
            break;
        }
        Row row;
        row.id = st.integer(0);
        row.groupId = st.integer(1);
        // A statement with fewer field columns gives fewer fields; the rest stay as Item() made
        // them.
        row.fields = std::min(kItemFieldCount, st.columnCount() - kFirstField);
        for (int f = 0; f < row.fields; ++f) {
            const QByteArrayView bytes = st.bytes(kFirstField + f);
            // Offsets are kept instead of views because a later append can move stored_'s data.
            row.offset[f] = stored_.size();
            row.size[f] = bytes.size();
            stored_.append(bytes);
        }
        rows_.push_back(row);
    }
    // Items are made before any thread runs, so each thread writes only its own rows' slots and
    // the vector never grows under them.
    items_.assign(rows_.size(), Item());
    next_ = 0;
    return !rows_.empty();
}

void SealedBatch::openRows(const unsigned char* key, size_t begin, size_t end) {
    for (size_t r = begin; r < end; ++r) {
        const Row& row = rows_[r];
        Item& item = items_[r];
        item.id = row.id;
        item.groupId = row.groupId;
        for (int f = 0; f < row.fields; ++f) {
            const QByteArrayView bytes = stored(row, f);
            if (isBox(bytes))
                continue; // finish() opens it
            // With a null key every field that is not a box is marked unreadable.
            std::optional<QString> text =
                key ? OpenFieldWith(key, FieldKeys::column(f), bytes.constData(),
                                    size_t(bytes.size()))
                    : std::nullopt;
            if (text)
                item.fields[f] = std::move(*text);
            else
                item.unreadable |= 1u << f;
        }
    }
}

void SealedBatch::openSome(const unsigned char* key) {
    for (;;) {
        // fetch_add gives each caller a slice of its own: with 100 rows, callers get 0, 32, 64 and
        // 96, and the next gets 128 and stops.
        const size_t begin = next_.fetch_add(kRowsPerTake);
        if (begin >= rows_.size())
            return;
        openRows(key, begin, std::min(rows_.size(), begin + kRowsPerTake));
    }
}

std::vector<Item>& SealedBatch::finish() {
    for (size_t r = 0; r < rows_.size(); ++r)
        for (int f = 0; f < rows_[r].fields; ++f) {
            const QByteArrayView bytes = stored(rows_[r], f);
            if (!isBox(bytes))
                continue;
            if (std::optional<QString> text = keys_.read(f, bytes))
                items_[r].fields[f] = std::move(*text);
            else
                items_[r].unreadable |= 1u << f;
        }
    return items_;
}

namespace {

// Helper threads opening one batch while this thread goes on; joined when dropped.
class Opening {
public:
    Opening(SealedBatch& batch, const unsigned char* key) {
        // hardware_concurrency may report 0, hence at least 1.
        const size_t cores = std::max(1u, std::thread::hardware_concurrency());
        try {
            // Helpers are min(cores, 4) minus one: one core gives none, two give one, eight give
            // three.
            for (size_t i = 0; i + 1 < std::min(cores, kMostHelpers + 1); ++i)
                helpers_.push_back(
                    std::async(std::launch::async, [&batch, key] { batch.openSome(key); }));
        } catch (const std::system_error&) {
            // No thread to be had: the walk's own thread opens what nobody takes.
        }
    }
    Opening(const Opening&) = delete;
    Opening& operator=(const Opening&) = delete;
    ~Opening() { // on the way out of a failed walk: only let the helpers end
        for (std::future<void>& helper : helpers_)
            if (helper.valid())
                helper.wait();
    }
    void wait() {
        for (std::future<void>& helper : helpers_)
            if (helper.valid())
                helper.get(); // rethrows a helper's failure
    }

private:
    std::vector<std::future<void>> helpers_;
};

} // namespace

void WalkSealedRows(Statement& st, const FieldKeys& keys, const std::function<void(Item&)>& take) {
    SealedBatch first(keys), second(keys);
    SealedBatch* batches[2] = {&first, &second};
    const auto walk = [&](const unsigned char* key) {
        bool finished = false;
        // No rows at all: no helpers are started and nothing is handed over.
        if (!batches[0]->read(st, finished))
            return;
        auto helpers = std::make_unique<Opening>(*batches[0], key);
        for (;;) {
            SealedBatch& opened = *batches[0];
            // The other batch is read while the helpers open this one; it is not being opened, so
            // refilling it is safe.
            const bool more = batches[1]->read(st, finished);
            opened.openSome(key); // what the helpers have not yet taken
            // Waiting first ensures every row's non-box fields are done before finish reads the
            // items.
            helpers->wait();
            if (more) // they open the next batch while this one is handed over
                helpers = std::make_unique<Opening>(*batches[1], key);
            for (Item& item : opened.finish())
                take(item);
            if (!more)
                return;
            // The batch just handed over becomes the one refilled by the next read, so items
            // passed to take are overwritten after this round.
            std::swap(batches[0], batches[1]);
        }
    };
    // If the vault key will not run the walk, it still runs, handing over every row with its
    // non-box fields flagged unreadable.
    if (!keys.vaultKey().with(walk))
        walk(nullptr); // a wiped key opens nothing
}

} // namespace vault
