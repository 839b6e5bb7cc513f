// Any text of UTF-16 code units, including lone surrogates and code units the code page lacks,
// must encode without fault, always to upper-case hexadecimal digits of a length the length
// rule allows, the same on every call and under either decimal separator.
#include "vault/Encodepass.h"
#include "vault/ScrambleField.h"

#include <QRegularExpression>

#include <cstdint>
#include <cstdlib>

namespace {

// A number text of L characters (each of two-digit code) gives 5 (L - 2) + 4 + 2 hexadecimal
// digits, of which every other one from the 20th to the 18th from the end is kept. The product
// text is at most 22 characters long (sign, 15 digits, separator, "E", exponent sign, three
// digits); a mantissa whose trailing zeros are dropped makes it shorter, and so the encoding.
bool allowedLength(qsizetype n) {
    for (int l = 1; l <= 22; ++l) {
        const int digits = 5 * l - 4;
        const int kept = digits >= 38 ? (digits - 38) / 2 + 1 : 0;
        if (kept == n)
            return true;
    }
    return false;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    QString password(qsizetype(size / 2), Qt::Uninitialized);
    for (qsizetype i = 0; i < password.size(); ++i)
        password[i] = QChar(char16_t(data[2 * i] | (data[2 * i + 1] << 8)));

    const QString encoding = vault::EncodePassword(password);
    static const QRegularExpression hex(QStringLiteral("^[0-9A-F]*$"));
    if (!hex.match(encoding).hasMatch() || !allowedLength(encoding.size()))
        std::abort();
    if (vault::EncodePassword(password) != encoding ||
        vault::EncodePassword(password, QLatin1Char(',')) != encoding)
        std::abort();

    const QString scrambled = vault::ScrambleField(password, vault::kFieldKey, vault::kFieldKey);
    if (vault::FieldFromBlob(vault::FieldToBlob(scrambled)) != scrambled ||
        vault::ScrambleField(scrambled, vault::kFieldKey, vault::kFieldKey) != password)
        std::abort();
    return 0;
}
