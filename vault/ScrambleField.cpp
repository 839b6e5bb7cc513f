/*
 * XOR-scrambles text one UTF-16 code unit at a time, and turns scrambled text into a blob of two
 * big-endian bytes per unit and back.
 */
#include "vault/ScrambleField.h"

namespace vault {

QString ScrambleField(const QString& text, quint8 lowKey, quint16 highKey) {
    // Only highKey's low byte counts: lowKey 0x12 with highKey 0x134 gives the mask 0x3412.
    const char16_t mask = char16_t(((highKey & 0xff) << 8) | lowKey);
    QString out(text.size(), Qt::Uninitialized);
    for (qsizetype i = 0; i < text.size(); ++i)
        out[i] = QChar(char16_t(text[i].unicode() ^ mask));
    return out;
}

QByteArray FieldToBlob(const QString& scrambled) {
    QByteArray blob(scrambled.size() * 2, Qt::Uninitialized);
    for (qsizetype i = 0; i < scrambled.size(); ++i) {
        const char16_t u = scrambled[i].unicode();
        blob[2 * i] = char(u >> 8);
        blob[2 * i + 1] = char(u & 0xff);
    }
    return blob;
}

QString FieldFromBlob(const QByteArray& blob) {
    // The size is halved with truncation, so an odd-length blob loses its final byte.
    QString out(blob.size() / 2, Qt::Uninitialized);
    for (qsizetype i = 0; i < out.size(); ++i)
        out[i] = QChar(char16_t((uchar(blob[2 * i]) << 8) | uchar(blob[2 * i + 1])));
    return out;
}

} // namespace vault
