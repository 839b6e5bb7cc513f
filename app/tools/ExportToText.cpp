#include "ExportToText.h"

#include "Messages.h"
#include "PrivateOutput.h"
#include "ScrambleField.h"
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

ExportResult WriteExport(vault::Connection& db, const QString& path,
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
        vault::Statement st = db.prepare(QStringLiteral(
            "select FIELD_1,FIELD_2,FIELD_3,FIELD_4,FIELD_5 from tabmx order by FIELD_1"));
        while (st.step()) {
            for (int column = 0; column < 5; ++column) {
                const QString value =
                    vault::ScrambleField(st.text(column), vault::kFieldKey, vault::kFieldKey);
                pending += titles[size_t(column)] + value.toUtf8() + kLineEnd;
            }
            pending += kLineEnd;
            ++result.count;
            if (pending.size() >= kChunk) {
                if (!out.write(pending)) {
                    result.error = out.errorString();
                    return result; // the half-written temporary file is discarded
                }
                pending.clear();
            }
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

void ExportToText(vault::Connection& db, const QString& path, vault::UserDialogs& ui) {
    ExportCaptions captions;
    for (size_t i = 0; i < captions.size(); ++i)
        captions[i] = lang::Text(kCaptionNumbers[i]);
    const ExportResult result = WriteExport(db, path, captions);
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
