#include "ExportToText.h"

#include "PrivateOutput.h"
#include "ShowFileDialog.h"
#include "StringTable.h"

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

ExportResult WriteExport(const vault::Items& items, const QString& path,
                         const ExportCaptions& captions) {
    ExportResult result;
    std::array<QByteArray, 5> titles;
    for (size_t i = 0; i < titles.size(); ++i)
        titles[i] = (ExportTitle(captions[i]) + QStringLiteral("  ")).toUtf8();

    vault::PrivateOutput out(path);
    if (!out.open()) {
        result.error = out.errorString();
        result.targetIsLink = out.targetIsLink();
        return result;
    }
    QByteArray pending;
    try {
        bool failed = false;
        items.forEach(vault::Items::Order::Description, [&](const vault::Item& item) {
            if (failed)
                return;
            for (int field = 0; field < vault::kItemFieldCount; ++field)
                pending += titles[size_t(field)] + item.fields[field].toUtf8() + kLineEnd;
            pending += kLineEnd;
            ++result.count;
            if (pending.size() >= kChunk) {
                failed = !out.write(pending);
                pending.clear();
            }
        });
        if (failed) {
            result.error = out.errorString();
            return result; // the half-written temporary file is discarded
        }
    } catch (const vault::VaultError& e) {
        result.error = e.description();
        result.vaultUnreadable = true;
        return result;
    }
    if (!out.write(pending)) {
        result.error = out.errorString();
        return result;
    }
    if (!out.commit()) {
        result.error = out.errorString();
        return result;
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

void ExportToText(const vault::Items& items, const QString& path, vault::UserDialogs& ui) {
    ExportCaptions captions;
    for (size_t i = 0; i < captions.size(); ++i)
        captions[i] = lang::Text(kCaptionNumbers[i]);
    const ExportResult result = WriteExport(items, path, captions);
    if (result.vaultUnreadable) {
        ui.message(QStringLiteral("Nothing was exported: the vault could not be read (%1).")
                       .arg(result.error));
        return;
    }
    if (result.targetIsLink) {
        ui.message(LinkRefusedText(path));
        return;
    }
    if (!result.written) {
        ui.message(QStringLiteral("Nothing was exported: the file \"%1\" could not be written "
                                  "(%2).")
                       .arg(path, result.error));
        return;
    }
    ui.message(lang::Text(kProcessed) + QString::number(result.count) + lang::Text(kRecords));
}

} // namespace tessel
