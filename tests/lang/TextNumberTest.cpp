/*
 * Pins three number helpers. StrictNumber accepts a text only if all of it, apart from surrounding
 * blanks, is one number that fits a qint16. LeadingNumber reads the number at the start of a text
 * and gives 0 when there is none or it does not fit. Both round fractions to the nearest whole
 * number, with halves going to the even neighbour, and both accept an exponent. StringId adds a
 * language base and a number, and fails when the sum does not fit in 16 bits.
 */
#include "lang/TextNumber.h"

#include <gtest/gtest.h>

using lang::LeadingNumber;
using lang::StrictNumber;

// Blanks inside the number, letters after it, hex, "inf", "nan" and values past the qint16 range
// all give nullopt. The boundaries 32767 and -32768 are still accepted.
TEST(TextNumber, StrictNumberTakesOnlyAWholeNumber) {
    const struct {
        const char* text;
        std::optional<qint16> expected;
    } cases[] = {
        {"155", 155},
        {" 153 ", 153},
        {"+7", 7},
        {"-12", -12},
        {"153.4", 153},
        {"153.6", 154},
        {"152.5", 152}, // halves go to the even neighbour
        {"153.5", 154},
        {"1.5e2", 150},
        {"32767", 32767},
        {"-32768", -32768},
        {"32768", std::nullopt},
        {"99999", std::nullopt},
        {"", std::nullopt},
        {"   ", std::nullopt},
        {"153abc", std::nullopt},
        {"abc", std::nullopt},
        {"Sauve le plat", std::nullopt},
        {"1 53", std::nullopt},
        {".", std::nullopt},
        {"inf", std::nullopt},
        {"nan", std::nullopt},
        {"0x10", std::nullopt},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(StrictNumber(QString::fromLatin1(c.text)), c.expected) << '"' << c.text << '"';
    }
}

// ".5" gives 0 and ".6" gives 1 under half-to-even rounding; "40000" gives 0, not a clipped 32767.
TEST(TextNumber, LeadingNumberTakesTheNumberAtTheStartOrZero) {
    const struct {
        const char* text;
        qint16 expected;
    } cases[] = {
        {"190", 190},
        {"  190", 190},
        {"153abc", 153},
        {"153.6 tip", 154},
        {"-5 below", -5},
        {"12e1x", 120},
        {"12e", 12}, // an exponent without digits is not part of the number
        {"", 0},
        {"abc 153", 0},
        {"Click it copy User ID to the clipboard", 0},
        {"40000", 0},
        {"-", 0},
        {".5", 0},
        {".6", 1},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(LeadingNumber(QString::fromLatin1(c.text)), c.expected) << '"' << c.text << '"';
    }
}

// 32700 + 100 = 32800 is above 32767, and -32768 + -1 = -32769 is below -32768, so both give
// nullopt.
TEST(TextNumber, StringIdFailsWhenTheSumLeavesSixteenBits) {
    EXPECT_EQ(lang::StringId(500, 191), 691);
    EXPECT_EQ(lang::StringId(-100, 101), 1);
    EXPECT_EQ(lang::StringId(32700, 100), std::nullopt);
    EXPECT_EQ(lang::StringId(-32768, -1), std::nullopt);
}
