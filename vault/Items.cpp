#include "vault/Items.h"

#include "vault/Identifier.h"
#include "vault/SealedBatch.h"
#include "vault/SealedVault.h"
#include "vault/VaultError.h"
#include "vault/databasefunc.h"

#include <algorithm>
#include <numeric>
#include <vector>

namespace vault {

namespace {

const QString kAllFields =
    QStringLiteral("select ID,LINK_ID,FIELD_1,FIELD_2,FIELD_3,FIELD_4,FIELD_5 from tabmx");
constexpr int kFirstField = 2;

// Hands the items over as eachRow reads them or, when sorted, all of them in the order of less;
// the stable sort keeps the rows' own order among equals. Positions are sorted, not the items:
// a swap moves one number, not five texts.
template <typename EachRow, typename Less>
void visitInOrder(EachRow eachRow, bool sorted, Less less,
                  const std::function<void(const Item&)>& visit) {
    if (!sorted) {
        eachRow([&](Item& item) { visit(item); });
        return;
    }
    std::vector<Item> all;
    eachRow([&](Item& item) { all.push_back(std::move(item)); });
    std::vector<quint32> positions(all.size());
    std::iota(positions.begin(), positions.end(), 0u);
    std::stable_sort(positions.begin(), positions.end(),
                     [&](quint32 a, quint32 b) { return less(all[a], all[b]); });
    for (const quint32 i : positions)
        visit(all[i]);
}

} // namespace

// Keys of the wrong form would read a sealed vault as garbage or, worse, write plain fields
// into it.
void Items::checkForm() const {
    const bool sealedVault = FormOf(db_) == VaultForm::Sealed;
    if (sealedVault != keys_.sealed())
        throw VaultError(
            sealedVault ? QStringLiteral("The vault file \"%1\" is sealed; its items can "
                                         "only be reached after unlocking it.")
                              .arg(db_.path())
                        : QStringLiteral("The vault file \"%1\" is not sealed.").arg(db_.path()));
}

QString& ItemFields::operator[](int field) {
    switch (field) {
    case 0:
        return description;
    case 1:
        return address;
    case 2:
        return userId;
    case 3:
        return password;
    default:
        return memo;
    }
}

const QString& ItemFields::operator[](int field) const {
    return const_cast<ItemFields&>(*this)[field];
}

Item Items::readRow(const Statement& st) const {
    Item item;
    item.id = st.integer(0);
    item.groupId = st.integer(1);
    for (int f = 0; f < kItemFieldCount && kFirstField + f < st.columnCount(); ++f) {
        if (std::optional<QString> text = keys_.read(f, st, kFirstField + f))
            item.fields[f] = std::move(*text);
        else
            item.unreadable |= 1u << f;
    }
    return item;
}

// A sealed vault's fields are opened on other cores while its rows are read; an open vault's
// fields cost next to nothing to read, one row at a time.
void Items::eachRow(Statement& st, const std::function<void(Item&)>& take) const {
    if (!keys_.sealed()) {
        while (st.step()) {
            Item item = readRow(st);
            take(item);
        }
        return;
    }
    WalkSealedRows(st, keys_, take);
}

std::optional<Item> Items::read(qint64 id) const {
    checkForm();
    const FieldKeys::Reading reading(keys_);
    Statement st = db_.prepare(kAllFields + QStringLiteral(" where ID=?1"));
    st.bind(1, id);
    if (!st.step())
        return std::nullopt;
    return readRow(st);
}

bool Items::before(const QString& a, const QString& b) const {
    // The open form's stored description is the scrambled one: the order of the stored values
    // is the order of the scrambled code units.
    const char16_t mask = keys_.sealed() ? 0 : keys_.scrambleMask();
    if (mask == 0)
        return a < b; // code unit by code unit
    return std::lexicographical_compare(
        a.begin(), a.end(), b.begin(), b.end(),
        [mask](QChar x, QChar y) { return (x.unicode() ^ mask) < (y.unicode() ^ mask); });
}

void Items::forEach(Order order, const std::function<void(const Item&)>& visit) const {
    checkForm();
    const FieldKeys::Reading reading(keys_);
    // The open form's index order is already the description order; a sealed vault's stored
    // values say nothing of it, so its items are sorted here.
    const bool sortHere = order == Order::Description && keys_.sealed();
    Statement st = db_.prepare(kAllFields + (order == Order::Description && !sortHere
                                                 ? QStringLiteral(" order by FIELD_1")
                                                 : QString()));
    visitInOrder([&](const std::function<void(Item&)>& take) { eachRow(st, take); }, sortHere,
                 [this](const Item& a, const Item& b) {
                     return before(a.fields.description, b.fields.description);
                 },
                 visit);
}

void Items::forEachWithKey(const std::function<void(const Item&, const OrderKey&)>& visit) const {
    checkForm();
    const FieldKeys::Reading reading(keys_);
    Statement st = db_.prepare(kAllFields);
    if (!keys_.sealed()) {
        // The order of "order by FIELD_1" on the stored value: by kind, then its bytes.
        while (st.step())
            visit(readRow(st), {int(st.storageClass(kFirstField)), st.bytes(kFirstField)});
        return;
    }
    QByteArray codeUnits;
    eachRow(st, [&](const Item& item) {
        // Big-endian code units compare byte by byte as the code units compare.
        codeUnits.resize(0);
        for (const QChar c : item.fields.description) {
            codeUnits.append(char(c.unicode() >> 8));
            codeUnits.append(char(c.unicode() & 0xff));
        }
        visit(item, {0, codeUnits});
    });
}

void Items::forEachDescription(const std::function<void(const Item&)>& visit) const {
    checkForm();
    const FieldKeys::Reading reading(keys_);
    const bool sortHere = keys_.sealed();
    // The (LINK_ID, FIELD_1) index hands an open vault's rows over in list order.
    // A sealed vault's rows come in the order of their identifiers, which the stable sort
    // below keeps among equal descriptions, with no sort by the engine.
    Statement st = db_.prepare(sortHere ? QStringLiteral("select ID,LINK_ID,FIELD_1 from tabmx")
                                        : QStringLiteral("select ID,LINK_ID,FIELD_1 from tabmx "
                                                         "order by LINK_ID, FIELD_1, ID"));
    visitInOrder([&](const std::function<void(Item&)>& take) { eachRow(st, take); }, sortHere,
                 [this](const Item& a, const Item& b) {
                     if (a.groupId != b.groupId)
                         return a.groupId < b.groupId;
                     return before(a.fields.description, b.fields.description);
                 },
                 visit);
}

bool Items::save(const QString& mode, const ItemFields& fields, const QString& itemId,
                 const QString& groupId, ErrorSink& errors) const {
    try {
        checkForm();
        const bool adding = mode == QLatin1String("add");
        const qint64 group = IdFromText(groupId, "group identifier");
        Statement st = db_.prepare(
            adding ? QStringLiteral("insert into tabmx (FIELD_1,FIELD_2,FIELD_3,FIELD_4,FIELD_5,"
                                    "LINK_ID) values (?1,?2,?3,?4,?5,?6)")
                   : QStringLiteral("update tabmx set FIELD_1=?1,FIELD_2=?2,FIELD_3=?3,"
                                    "FIELD_4=?4,FIELD_5=?5,LINK_ID=?6 where ID=?7"));
        const FieldKeys::Reading reading(keys_);
        for (int f = 0; f < kItemFieldCount; ++f)
            st.bindBlob(f + 1, keys_.store(f, fields[f]));
        st.bind(6, group);
        if (!adding)
            st.bind(7, IdFromText(itemId, "item identifier"));
        st.step();
        if (!adding && db_.changes() != 1)
            throw VaultError(QStringLiteral("No current record."));
        return true;
    } catch (const VaultError& e) {
        errors.failure(e); // a replaced or vanished vault is told as such, in the user's language
        return false;
    }
}

bool Items::remove(const QString& itemId, ErrorSink& errors) const {
    return DeleteRows(QStringLiteral("tabmx"), QStringLiteral("ID=") + itemId, db_, errors);
}

} // namespace vault
