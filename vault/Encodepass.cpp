/*
 * Turns a master password into its stored one-way form by way of a numeric product. EncodePassword
 * pads the password and multiplies one factor per character, built from AnsiCode. ProductText then
 * writes the product as number text, CodesToHex turns each window of up to three characters of
 * that text into hexadecimal, and the result keeps every second character of a middle span.
 */
#include "vault/Encodepass.h"

#include <array>
#include <cmath>
#include <cstdio>
#include <limits>

namespace vault {

namespace {

constexpr int kFilledLength = 30;
constexpr char16_t kFillCode = 21;

// Code points of Windows-1252 bytes 0x80-0x9F; 0 where the code page leaves the byte unused.
constexpr std::array<char16_t, 32> kHighControls = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0,      0x017D, 0,      0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};

// Only text with a decimal point loses zeros: "1.500" becomes "1.5" and "2.000" becomes "2", while
// "100" stays as it is.
QString stripTrailingZeros(QString digits) {
    if (!digits.contains(QLatin1Char('.')))
        return digits;
    while (digits.endsWith(QLatin1Char('0')))
        digits.chop(1);
    if (digits.endsWith(QLatin1Char('.')))
        digits.chop(1);
    return digits;
}

} // namespace

int AnsiCode(QChar c) {
    const char16_t u = c.unicode();
    if (u < 0x80 || (u >= 0xA0 && u <= 0xFF))
        return u;
    for (int i = 0; i < int(kHighControls.size()); ++i)
        if (kHighControls[i] != 0 && kHighControls[i] == u)
            return 0x80 + i;
    return '?';
}

QString ProductText(double value, QChar decimalSeparator) {
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%.14e", value);
    // buffer: [-]d.dddddddddddddde[+-]xx
    QString text = QString::fromLatin1(buffer);
    const qsizetype e = text.indexOf(QLatin1Char('e'));
    // For 2.5e20 the buffer holds "2.50000000000000e+20", the mantissa trims to "2.5", and the
    // result is "2.5E+20".
    QString mantissa = stripTrailingZeros(text.left(e));
    const int exponent = text.mid(e + 1).toInt();
    QString out;
    if (exponent >= 15) {
        out = mantissa + QLatin1Char('E') + (exponent < 0 ? QLatin1Char('-') : QLatin1Char('+')) +
              QStringLiteral("%1").arg(std::abs(exponent), 2, 10, QLatin1Char('0'));
    } else {
        // Fixed form keeps 15 significant digits: for 1234.5 the exponent is 3, so 11 decimals
        // give "1234.50000000000", trimmed to "1234.5".
        const int decimals = std::max(0, 14 - exponent);
        std::snprintf(buffer, sizeof buffer, "%.*f", decimals, value);
        out = stripTrailingZeros(QString::fromLatin1(buffer));
    }
    out.replace(QLatin1Char('.'), decimalSeparator);
    return out;
}

QString CodesToHex(const QString& window) {
    QString decimal;
    for (QChar c : window)
        decimal += QString::number(AnsiCode(c));
    // "12" gives the codes 49 and 50, the decimal text "4950" and the hex "1356"; three codes make
    // at most nine digits, which the 64-bit parse holds.
    return QString::number(decimal.toULongLong(), 16).toUpper();
}

QString EncodePassword(const QString& password, QChar decimalSeparator) {
    QString p = password;
    if (p.size() < kFilledLength)
        p += QString(kFilledLength - p.size(), QChar(kFillCode));

    // The product stays an exact 32-bit integer until the first multiplication that overflows;
    // from there on it is a double, rounded after every step.
    qint32 exact = 1;
    double rounded = 0;
    bool isDouble = false;
    for (int i = 1; i <= kFilledLength; ++i) {
        const qint32 k = 30 + i * AnsiCode(p[i - 1]);
        if (!isDouble) {
            // The product of two 32-bit values always fits in 64 bits, so the range test sees the
            // true product before it is narrowed.
            const qint64 product = qint64(exact) * k;
            if (product >= std::numeric_limits<qint32>::min() &&
                product <= std::numeric_limits<qint32>::max()) {
                exact = qint32(product);
                continue;
            }
            isDouble = true;
            rounded = double(exact);
        }
        rounded = rounded * double(k);
    }
    const QString s = isDouble ? ProductText(rounded, decimalSeparator) : QString::number(exact);

    QString a;
    // Every position starts a window and the last two windows are shorter, so a text of n
    // characters yields n hex pieces.
    for (qsizetype j = 0; j < s.size(); ++j)
        a += CodesToHex(s.mid(j, 3));

    QString result;
    // Takes a[19], a[21] and onward while pos stays at least 18 short of the end, so a text
    // shorter than 38 characters gives an empty result.
    for (qsizetype pos = 20; pos <= a.size() - 18; pos += 2)
        result += a[pos - 1];
    return result;
}

} // namespace vault
