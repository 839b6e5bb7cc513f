/*
 * Checks two colour helpers against fixed tables. ShiftColor moves each channel by d and clamps it
 * to 0..255, except that in proportional mode blue moves by blue * d / 192, truncated.
 * DeriveButtonColors picks a six-role colour set by scheme number: scheme 2 is derived from the
 * back colour, scheme 3 is constant, and every other scheme copies the given palette.
 */
#include "widgets/ButtonColors.h"

#include <gtest/gtest.h>

using widgets::DeriveButtonColors;
using widgets::ShiftColor;

// One row of the shift table: input colour, shift, mode and the colour expected back.
struct ShiftCase {
    QColor in;
    int d;
    bool proportional;
    QColor expected;
};

// Lets gtest name a failing row by its colour, shift and mode instead of raw bytes.
void PrintTo(const ShiftCase& c, std::ostream* os) {
    *os << c.in.name().toStdString() << " d=" << c.d << (c.proportional ? " proportional" : "");
}

class ShiftTable : public ::testing::TestWithParam<ShiftCase> {};

TEST_P(ShiftTable, ShiftsAndClampsEachChannel) {
    const ShiftCase& c = GetParam();
    EXPECT_EQ(ShiftColor(c.in, c.d, c.proportional), c.expected)
        << c.in.name().toStdString() << " d=" << c.d;
}

INSTANTIATE_TEST_SUITE_P(Shifts, ShiftTable,
                         ::testing::Values(
                             // The gradient base of the main program's buttons: red and green clamp
                             // at 255, blue 200 + 200 * 48 / 192 = 250.
                             ShiftCase{QColor(212, 208, 200), 48, true, QColor(255, 255, 250)},
                             ShiftCase{QColor(212, 208, 200), 31, false, QColor(243, 239, 231)},
                             ShiftCase{QColor(212, 208, 200), -192, false, QColor(20, 16, 8)},
                             ShiftCase{QColor(10, 20, 30), -64, false, QColor(0, 0, 0)},
                             // Proportional blue truncates toward zero: 100 - 500 / 192 = 100 - 2.
                             ShiftCase{QColor(100, 100, 100), -5, true, QColor(95, 95, 98)},
                             // 255 + 255 * 10 / 192 clamps.
                             ShiftCase{QColor(0, 0, 255), 10, true, QColor(10, 10, 255)},
                             ShiftCase{QColor(0, 0, 0), 16, true, QColor(16, 16, 0)},
                             ShiftCase{QColor(40, 40, 40), 0, false, QColor(40, 40, 40)}));

// Scheme 2 uses flat offsets from back: light + 31, highlight + 47, shadow - 64; for example red
// 100 gives 131, 147 and 36.
TEST(ButtonColors, SchemeTwoDerivesFromBackAndForeColours) {
    const QColor back(100, 150, 200);
    const QColor fore(1, 2, 3);
    const auto c = DeriveButtonColors(2, back, fore, QPalette());
    EXPECT_EQ(c.face, back);
    EXPECT_EQ(c.light, QColor(131, 181, 231));
    EXPECT_EQ(c.highlight, QColor(147, 197, 247));
    EXPECT_EQ(c.shadow, QColor(36, 86, 136));
    // Dark shadow is back - 192: red and green clamp to 0, and blue is 200 - 192 = 8.
    EXPECT_EQ(c.darkShadow, QColor(0, 0, 8));
    EXPECT_EQ(c.text, fore);
}

TEST(ButtonColors, SchemeThreeIsAFixedGreySet) {
    // Red and green are passed to show that back and fore play no part in scheme 3.
    const auto c = DeriveButtonColors(3, Qt::red, Qt::green, QPalette());
    EXPECT_EQ(c.face, QColor(192, 192, 192));
    EXPECT_EQ(c.light, QColor(223, 223, 223));
    EXPECT_EQ(c.highlight, QColor(255, 255, 255));
    EXPECT_EQ(c.shadow, QColor(128, 128, 128));
    EXPECT_EQ(c.darkShadow, QColor(0, 0, 0));
    EXPECT_EQ(c.text, QColor(0, 0, 0));
}

TEST(ButtonColors, SchemeOneAndUnknownSchemesTakeTheDesktopColoursAndIgnoreBackAndFore) {
    QPalette system;
    system.setColor(QPalette::Button, QColor(1, 1, 1));
    system.setColor(QPalette::Midlight, QColor(2, 2, 2));
    system.setColor(QPalette::Light, QColor(3, 3, 3));
    system.setColor(QPalette::Dark, QColor(4, 4, 4));
    system.setColor(QPalette::Shadow, QColor(5, 5, 5));
    system.setColor(QPalette::ButtonText, QColor(6, 6, 6));
    // Zero and seven are not known schemes, and they take the same desktop path as 1.
    for (int scheme : {1, 0, 7}) {
        const auto c = DeriveButtonColors(scheme, Qt::red, Qt::green, system);
        EXPECT_EQ(c.face, QColor(1, 1, 1)) << scheme;
        EXPECT_EQ(c.light, QColor(2, 2, 2));
        EXPECT_EQ(c.highlight, QColor(3, 3, 3));
        EXPECT_EQ(c.shadow, QColor(4, 4, 4));
        EXPECT_EQ(c.darkShadow, QColor(5, 5, 5));
        EXPECT_EQ(c.text, QColor(6, 6, 6));
    }
}
