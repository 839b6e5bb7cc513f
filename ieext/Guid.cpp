/*
 * Converts identifiers between text and the Guid struct. parse packs the 32 hex digits into 16
 * bytes, then splits them big-endian into data1, data2, data3 and data4. toString writes the same
 * fields back in braced upper-case form.
 */
#include "ieext/Guid.h"

namespace orvik {

namespace {

// Groups of hex digits between the dashes: 8-4-4-4-12.
constexpr int kGroupLengths[] = {8, 4, 4, 4, 12};

bool hexValue(QChar c, quint8* value) {
    const ushort u = c.unicode();
    if (u >= '0' && u <= '9')
        *value = quint8(u - '0');
    else if (u >= 'a' && u <= 'f')
        *value = quint8(u - 'a' + 10);
    else if (u >= 'A' && u <= 'F')
        *value = quint8(u - 'A' + 10);
    else
        return false;
    return true;
}

} // namespace

std::optional<Guid> Guid::parse(const QString& text) {
    QStringView s(text);
    // Braces must come as a pair or not at all; a text with only one of them is refused.
    if (s.startsWith(u'{') != s.endsWith(u'}'))
        return std::nullopt;
    if (s.startsWith(u'{'))
        s = s.mid(1, s.size() - 2);
    if (s.size() != 36)
        return std::nullopt;

    std::array<quint8, 16> bytes{};
    int nibble = 0;
    int pos = 0;
    for (int group = 0; group < 5; ++group) {
        // Dashes are checked at positions 8, 13, 18 and 23, just before groups two to five.
        if (group > 0 && s[pos++] != u'-')
            return std::nullopt;
        for (int i = 0; i < kGroupLengths[group]; ++i, ++pos, ++nibble) {
            quint8 v = 0;
            if (!hexValue(s[pos], &v))
                return std::nullopt;
            // Even nibbles fill a byte's high half and odd ones its low half, so the digits "C0"
            // give the byte 0xC0.
            bytes[nibble / 2] = quint8(bytes[nibble / 2] | (nibble % 2 ? v : v << 4));
        }
    }

    Guid g;
    g.data1 = quint32(bytes[0]) << 24 | quint32(bytes[1]) << 16 | quint32(bytes[2]) << 8 | bytes[3];
    g.data2 = quint16(bytes[4] << 8 | bytes[5]);
    g.data3 = quint16(bytes[6] << 8 | bytes[7]);
    for (int i = 0; i < 8; ++i)
        g.data4[i] = bytes[8 + i];
    return g;
}

QString Guid::toString() const {
    QString tail;
    // data4 bytes 2 to 7 make the last twelve digits; bytes 0 and 1 stand before the last dash.
    for (int i = 2; i < 8; ++i)
        tail += QStringLiteral("%1").arg(data4[i], 2, 16, QLatin1Char('0'));
    return QStringLiteral("{%1-%2-%3-%4%5-%6}")
        .arg(data1, 8, 16, QLatin1Char('0'))
        .arg(data2, 4, 16, QLatin1Char('0'))
        .arg(data3, 4, 16, QLatin1Char('0'))
        .arg(data4[0], 2, 16, QLatin1Char('0'))
        .arg(data4[1], 2, 16, QLatin1Char('0'))
        .arg(tail)
        .toUpper();
}

} // namespace orvik
