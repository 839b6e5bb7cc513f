/*
 * Checks that Guid formats to the braced uppercase form and parses back, also from lowercase text
 * without braces, and that malformed text is refused. It also checks that the library's three
 * identifiers differ from each other and each round-trips.
 */
#include "ieext/Guid.h"
#include "ieext/Identifiers.h"

#include <gtest/gtest.h>

using orvik::Guid;

TEST(Guid, FormatsAndParsesBackTheSameIdentifier) {
    const Guid g = orvik::MakeGuid(0x6320B38E, 0x0B85, 0x4689, 0xAC09, 0x9502D6A0BBAF);
    EXPECT_EQ(g.toString(), QStringLiteral("{6320B38E-0B85-4689-AC09-9502D6A0BBAF}"));
    EXPECT_EQ(Guid::parse(g.toString()), g);
    EXPECT_EQ(Guid::parse(QStringLiteral("6320b38e-0b85-4689-ac09-9502d6a0bbaf")), g);
    // data4 holds the 16-bit fourth field followed by the six bytes of the 48-bit last field, so
    // 0xAC comes first and 0xAF last.
    EXPECT_EQ(g.data4[0], 0xAC);
    EXPECT_EQ(g.data4[7], 0xAF);
}

TEST(Guid, RefusesMalformedText) {
    // Covers empty text, unbalanced braces, a last group one digit short or long, a wrong
    // separator, a non-hex digit and a misplaced hyphen.
    for (const char* bad :
         {"", "{}", "{6320B38E-0B85-4689-AC09-9502D6A0BBAF",
          "6320B38E-0B85-4689-AC09-9502D6A0BBAF}", "{6320B38E-0B85-4689-AC09-9502D6A0BBA}",
          "{6320B38E-0B85-4689-AC09-9502D6A0BBAFF}", "{6320B38E+0B85-4689-AC09-9502D6A0BBAF}",
          "{6320B38G-0B85-4689-AC09-9502D6A0BBAF}", "{6320B38E0B85-4689-AC09-9502D6A0BBAF-}"})
        EXPECT_FALSE(Guid::parse(QString::fromLatin1(bad)).has_value()) << bad;
}

TEST(Guid, TheLibraryIdentifiersAreDistinctAndRoundTrip) {
    const Guid ids[] = {orvik::CLSID_IEExtension, orvik::IID_IEExtensionInterface,
                        orvik::LIBID_Orvik};
    for (const Guid& a : ids) {
        EXPECT_EQ(Guid::parse(a.toString()), a);
        for (const Guid& b : ids)
            EXPECT_EQ(&a == &b, a == b);
    }
}
