// Any text of UTF-16 code units, including lone surrogates and code units the code page lacks,
// must encode without fault, always to upper-case hexadecimal digits, the same on every call
// and under either decimal separator.
#include "Encodepass.h"
#include "ScrambleField.h"

#include <QRegularExpression>

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    QString password(qsizetype(size / 2), Qt::Uninitialized);
    for (qsizetype i = 0; i < password.size(); ++i)
        password[i] = QChar(char16_t(data[2 * i] | (data[2 * i + 1] << 8)));

    const QString encoding = vault::EncodePassword(password);
    static const QRegularExpression hex(QStringLiteral("^[0-9A-F]{20,40}$"));
    if (!hex.match(encoding).hasMatch())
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
