#pragma once

#include <QString>

#include <array>
#include <optional>

namespace orvik {

// A 128-bit identifier of a class, an interface or a type library. A plain struct of fixed
// layout, so that it can cross the library boundary through the C entry points.
struct Guid {
    quint32 data1 = 0;
    quint16 data2 = 0;
    quint16 data3 = 0;
    std::array<quint8, 8> data4{};

    // Reads "{XXXXXXXX-XXXX-XXXX-XXXX-XXXXXXXXXXXX}", braces optional, hex digits in any case.
    static std::optional<Guid> parse(const QString& text);
    // Writes the braced, upper-case form that parse reads.
    QString toString() const;

    friend bool operator==(const Guid&, const Guid&) = default;
};

// Only for identifiers written in the source: fails to compile a malformed literal.
consteval Guid MakeGuid(quint32 d1, quint16 d2, quint16 d3, quint16 d4hi, quint64 d4lo) {
    Guid g;
    g.data1 = d1;
    g.data2 = d2;
    g.data3 = d3;
    g.data4[0] = quint8(d4hi >> 8);
    g.data4[1] = quint8(d4hi);
    for (int i = 0; i < 6; ++i)
        g.data4[2 + i] = quint8(d4lo >> (8 * (5 - i)));
    if (d4lo > 0xFFFFFFFFFFFFull)
        throw "the last group of an identifier has twelve hex digits";
    return g;
}

} // namespace orvik
