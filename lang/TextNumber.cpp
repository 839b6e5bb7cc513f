/*
 * Parses decimal numbers out of user text and fits them to 16 bits. NumberLength measures the
 * longest sign-digits-fraction-exponent run, ParseDecimal converts exactly that run with Qt, and
 * Round16 rounds halves to even, rejecting non-finite values and anything outside qint16. The
 * strict form requires the run to fill the text apart from surrounding blanks; the leading form
 * ignores whatever follows it. StringId applies the same range check to a language base plus a
 * text number.
 */
#include "lang/TextNumber.h"

#include <cmath>
#include <limits>

namespace lang {

namespace {

bool IsBlank(QChar c) {
    return c == u' ' || c == u'\t' || c == u'\r' || c == u'\n';
}

bool IsDigit(QChar c) {
    return c >= u'0' && c <= u'9';
}

// Length of the decimal number (sign, digits, fraction, exponent) that starts at `from`;
// 0 when none does.
qsizetype NumberLength(const QString& text, qsizetype from) {
    qsizetype i = from;
    const qsizetype n = text.size();
    if (i < n && (text[i] == u'+' || text[i] == u'-')) {
        ++i;
    }
    qsizetype digits = 0;
    while (i < n && IsDigit(text[i])) {
        ++i;
        ++digits;
    }
    if (i < n && text[i] == u'.') {
        ++i;
        while (i < n && IsDigit(text[i])) {
            ++i;
            ++digits;
        }
    }
    // A lone sign or dot, such as "+" or "-.", is not a number.
    if (digits == 0) {
        return 0;
    }
    // An exponent counts only when digits follow it.
    if (i < n && (text[i] == u'e' || text[i] == u'E')) {
        qsizetype j = i + 1;
        if (j < n && (text[j] == u'+' || text[j] == u'-')) {
            ++j;
        }
        // In "12e" or "12e+" the exponent is dropped and the length stops before the 'e'.
        // LeadingNumber then reads 12, while StrictNumber fails on the leftover characters.
        if (j < n && IsDigit(text[j])) {
            while (j < n && IsDigit(text[j])) {
                ++j;
            }
            i = j;
        }
    }
    return i - from;
}

std::optional<qint16> Round16(double value) {
    if (!std::isfinite(value)) {
        return std::nullopt;
    }
    const double rounded = std::nearbyint(value); // default rounding: nearest, halves to even
    // For example, 32767.4 rounds to 32767 and passes, while 32767.5 rounds to the even 32768 and
    // is refused.
    if (rounded < std::numeric_limits<qint16>::min() ||
        rounded > std::numeric_limits<qint16>::max()) {
        return std::nullopt;
    }
    return static_cast<qint16>(rounded);
}

qsizetype SkipBlanks(const QString& text, qsizetype from) {
    while (from < text.size() && IsBlank(text[from])) {
        ++from;
    }
    return from;
}

std::optional<double> ParseDecimal(const QString& text, qsizetype from, qsizetype length) {
    bool ok = false;
    const double value = QStringView(text).mid(from, length).toDouble(&ok);
    if (!ok) {
        return std::nullopt;
    }
    return value;
}

} // namespace

std::optional<qint16> StrictNumber(const QString& text) {
    const qsizetype start = SkipBlanks(text, 0);
    const qsizetype length = NumberLength(text, start);
    // Blanks may surround the number, so " 42 \n" gives 42. "42 kg" fails because text remains
    // after the blanks.
    if (length == 0 || SkipBlanks(text, start + length) != text.size()) {
        return std::nullopt;
    }
    const std::optional<double> value = ParseDecimal(text, start, length);
    return value ? Round16(*value) : std::nullopt;
}

qint16 LeadingNumber(const QString& text) {
    const qsizetype start = SkipBlanks(text, 0);
    const qsizetype length = NumberLength(text, start);
    if (length == 0) {
        return 0;
    }
    const std::optional<double> value = ParseDecimal(text, start, length);
    // An out-of-range value gives 0 here, the same as no number at all, so "40000 items" reads as
    // 0.
    return value ? Round16(*value).value_or(0) : 0;
}

std::optional<qint16> StringId(qint16 languageBase, qint16 number) {
    // Adding in int cannot overflow, since both operands are 16-bit. For example, base 500 plus
    // 32300 gives 32800, which is refused.
    const int sum = int(languageBase) + int(number);
    if (sum < std::numeric_limits<qint16>::min() || sum > std::numeric_limits<qint16>::max()) {
        return std::nullopt;
    }
    return static_cast<qint16>(sum);
}

} // namespace lang
