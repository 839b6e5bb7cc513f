#include "app/tools/ExportToText.h"

#include "app/tools/ShowFileDialog.h"
#include "lang/Messages.h"
#include "lang/StringTable.h"
#include "vault/PrivateOutput.h"

#include <QStringEncoder>

#include <algorithm>
#include <functional>
#include <vector>

namespace tessel {

namespace {

constexpr int kTitleLength = 16;
constexpr qsizetype kChunk = 64 * 1024;
const QByteArray kLineEnd = QByteArrayLiteral("\r\n");

} // namespace

QString ExportTitle(const QString& caption) {
    const QString title = QStringLiteral("【") + caption + QStringLiteral("】");
    return title.left(kTitleLength).leftJustified(kTitleLength, QLatin1Char(' '));
}

namespace {

// The export read into memory: every item's block of lines, and the key of its description in
// the list order. Blocks and keys lie end to end in two buffers, so an item costs no allocation of
// its own, and sorting moves only small records.
class ExportBlocks {
public:
    explicit ExportBlocks(const ExportCaptions& captions) {
        for (size_t i = 0; i < titles_.size(); ++i)
            titles_[i] = (ExportTitle(captions[i]) + QStringLiteral("  ")).toUtf8();
    }

    void add(const vault::Item& item, const vault::Items::OrderKey& key) {
        Block block;
        block.kind = key.kind;
        block.keyAt = keys_.size();
        block.keyLength = key.bytes.size();
        block.prefix = Prefix(key.bytes);
        keys_.append(key.bytes);
        block.at = text_.size();
        for (int field = 0; field < vault::kItemFieldCount; ++field) {
            text_.append(titles_[size_t(field)]);
            appendUtf8(item.fields[field]);
            text_.append(kLineEnd);
        }
        text_.append(kLineEnd);
        block.length = text_.size() - block.at;
        blocks_.push_back(block);
    }

    int count() const { return int(blocks_.size()); }

    // The list order of the descriptions (by the key's kind, then byte by byte); items with the
    // same description keep the order they were read in.
    void sort() {
        const auto before = [this](const Block& a, const Block& b) {
            if (a.kind != b.kind)
                return a.kind < b.kind;
            if (a.prefix != b.prefix)
                return a.prefix < b.prefix;
            return keyOf(a).compare(keyOf(b)) < 0;
        };
        if (!std::is_sorted(blocks_.begin(), blocks_.end(), before))
            std::stable_sort(blocks_.begin(), blocks_.end(), before);
    }

    // Hands the blocks in their order to `write`, gathered into chunks.
    bool writeOut(const std::function<bool(QByteArrayView)>& write) const {
        QByteArray chunk;
        chunk.reserve(kChunk);
        for (const Block& b : blocks_) {
            if (chunk.size() + b.length > kChunk && !chunk.isEmpty()) {
                if (!write(chunk))
                    return false;
                chunk.resize(0);
            }
            chunk.append(text_.constData() + b.at, b.length);
        }
        return chunk.isEmpty() || write(chunk);
    }

private:
    // The first eight bytes of a key as one number, short keys padded with zeros: two keys
    // whose prefixes differ are ordered as their prefixes are, so most comparisons of the sort
    // stop at one comparison of numbers.
    static quint64 Prefix(QByteArrayView key) {
        quint64 prefix = 0;
        for (qsizetype i = 0; i < 8; ++i)
            prefix = (prefix << 8) | (i < key.size() ? quint8(key[i]) : 0u);
        return prefix;
    }

    struct Block {
        int kind;
        quint64 prefix;
        qsizetype keyAt, keyLength;
        qsizetype at, length;
    };

    QByteArrayView keyOf(const Block& b) const {
        return QByteArrayView(keys_.constData() + b.keyAt, b.keyLength);
    }

    // The value in UTF-8, encoded straight into the buffer. The encoder turns a lone surrogate
    // into U+FFFD where the plain conversion writes '?': a value with surrogates, which is
    // rare, takes the plain conversion, so that the file says what it always said.
    void appendUtf8(const QString& value) {
        if (std::any_of(value.cbegin(), value.cend(), [](QChar c) { return c.isSurrogate(); })) {
            text_.append(value.toUtf8());
            return;
        }
        const qsizetype at = text_.size();
        text_.resize(at + encoder_.requiredSpace(value.size()));
        char* end = encoder_.appendToBuffer(text_.data() + at, value);
        text_.resize(end - text_.constData());
    }

    std::array<QByteArray, 5> titles_;
    QStringEncoder encoder_{QStringEncoder::Utf8, QStringConverter::Flag::Stateless};
    QByteArray text_;
    QByteArray keys_;
    std::vector<Block> blocks_;
};

} // namespace

ExportResult WriteExport(const vault::Items& items, const QString& path,
                         const ExportCaptions& captions) {
    ExportResult result;
    vault::PrivateOutput out(path);
    if (!out.open()) {
        result.error = out.errorString();
        result.targetIsLink = out.targetIsLink();
        return result;
    }
    // The items are read as stored and sorted here: the engine would copy every row into its
    // sorter, at about the cost of the whole read again.
    ExportBlocks blocks(captions);
    try {
        items.forEachWithKey([&blocks](const vault::Item& item, const vault::Items::OrderKey& key) {
            blocks.add(item, key);
        });
    } catch (const vault::VaultError& e) {
        result.error = lang::FailureText(e);
        result.vaultUnreadable = true;
        return result; // nothing was written; the temporary file is discarded
    }
    result.count = blocks.count();
    blocks.sort();
    if (!blocks.writeOut(
            [&out](QByteArrayView bytes) { return out.write(bytes.constData(), bytes.size()); }) ||
        !out.commit()) {
        result.error = out.errorString();
        result.count = 0;
        return result; // the half-written temporary file is discarded
    }
    result.written = true;
    return result;
}

} // namespace tessel

namespace tessel {

namespace {
// The item editor's field labels: description, address, user ID, password, memo.
constexpr int kCaptionNumbers[5] = {168, 169, 171, 172, 174};
constexpr int kProcessed = 184;
constexpr int kRecords = 185;
} // namespace

void ExportToText(const vault::Items& items, const QString& path, widgets::UserDialogs& ui) {
    ExportCaptions captions;
    for (size_t i = 0; i < captions.size(); ++i)
        captions[i] = lang::Text(kCaptionNumbers[i]);
    const ExportResult result = WriteExport(items, path, captions);
    if (result.vaultUnreadable) {
        ui.message(lang::Message(lang::Msg::ExportVaultUnreadable).arg(result.error));
        return;
    }
    if (result.targetIsLink) {
        ui.message(LinkRefusedText(path));
        return;
    }
    if (!result.written) {
        ui.message(lang::Message(lang::Msg::ExportNotWritten).arg(path, result.error));
        return;
    }
    ui.message(lang::Text(kProcessed) + QString::number(result.count) + lang::Text(kRecords));
}

} // namespace tessel
