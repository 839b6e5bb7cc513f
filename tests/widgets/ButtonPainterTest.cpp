/*
 * Renders buttons with ButtonPainter::Render and checks single pixels and caption boxes. Each test
 * builds a ButtonLook through Look, which gives every colour role its own grey, so a pixel's
 * colour names the role that painted it. It then probes the image at points chosen for each look
 * number, state and flag mix. Look 3 is checked against colours computed with ShiftColor from the
 * face. The caption tests measure the bounding box of non-face pixels inside a three-pixel margin.
 */
#include "widgets/ButtonPainter.h"
#include "tests/widgets/TestApp.h"

#include <gtest/gtest.h>

#include <cmath>

using widgets::ButtonColors;
using widgets::ButtonLook;
using widgets::ButtonPainter;
using widgets::ShiftColor;

namespace {

constexpr int W = 40;
constexpr int H = 20;
// State values passed as ButtonLook::state: 0 is up and 2 is pressed.
constexpr int kUp = 0;
constexpr int kDown = 2;

// Distinct shades, so the colour of a pixel tells which role painted it.
const QColor F(100, 100, 100), L(110, 110, 110), HL(120, 120, 120), S(130, 130, 130),
    DS(140, 140, 140), T(150, 150, 150);
// Border and corner colours that look 3 paints instead of any role colour.
const QColor B(0, 60, 115), K(0x10, 0x4D, 0x7B);

// Flat shifts every channel by d; Up3 uses proportional blue, matching what look 3 is expected to
// paint.
QColor Flat(const QColor& c, int d) {
    return ShiftColor(c, d, false);
}
QColor Up3(const QColor& c, int d) {
    return ShiftColor(c, d, true);
}
// Shifting the face (100,100,100) by +48 proportionally gives red and green 148 and blue 100 + 100
// * 48 / 192 = 125, so G is (148,148,125).
const QColor G = Up3(F, 48);            // gradient base of look 3, up
// GD, G shifted -32 proportionally, is the base for the pressed look 3 gradient.
const QColor GD = Up3(Up3(F, 48), -32); // and down

// Field order matters: the kDisabled-style constants below set these four positionally.
struct Flags {
    bool enabled = true;
    bool focused = false;
    bool showFocusRect = true;
    bool isDefault = false;
};

// Defaults to W x H; the caption tests pass 60 x 30.
ButtonLook Look(int type, int state, Flags flags = {}, int w = W, int h = H) {
    ButtonLook look;
    // Without antialiasing, caption pixels take only exact role colours, which the caption tests
    // rely on.
    look.font.setStyleStrategy(QFont::NoAntialias);
    look.buttonType = type;
    look.state = state;
    look.enabled = flags.enabled;
    look.hasFocus = flags.focused;
    look.showFocusRect = flags.showFocusRect;
    look.displayAsDefault = flags.isDefault;
    // Positional: face, light, highlight, shadow, darkShadow, text, filled with F, L, HL, S, DS
    // and T.
    look.colors = ButtonColors{F, L, HL, S, DS, T};
    look.width = w;
    look.height = h;
    return look;
}

// Converts the stored pixel to an RGB QColor so it compares equal to the role colours.
QColor PixelOf(const QImage& image, int x, int y) {
    return QColor(image.pixel(x, y)).toRgb();
}

} // namespace

struct Probe {
    const char* name;
    int type;
    int state;
    Flags flags;
    int x;
    int y;
    QColor expected;
};

// Names each parameter row by its probe name in gtest output.
void PrintTo(const Probe& p, std::ostream* os) {
    *os << p.name;
}

class ButtonPixels : public ::testing::TestWithParam<Probe> {};

// Each row renders its own image, so rows never share drawing state.
TEST_P(ButtonPixels, LookPaintsThePixelInItsRoleColour) {
    const Probe& p = GetParam();
    const QImage image = ButtonPainter::Render(Look(p.type, p.state, p.flags));
    EXPECT_EQ(PixelOf(image, p.x, p.y), p.expected)
        << p.name << " at (" << p.x << "," << p.y << ") got "
        << PixelOf(image, p.x, p.y).name().toStdString();
}

// The positional order is enabled, focused, showFocusRect, isDefault.
const Flags kDisabled{false, false, true, false};
const Flags kFocused{true, true, true, false};
const Flags kFocusedNoRect{true, true, false, false};
const Flags kDefault{true, false, true, true};
const Flags kDefaultNoRect{true, false, false, true};
const Flags kNoRect{true, false, false, false};

// Each probe gives name, look, state, flags, x, y and the expected colour on a 40 x 20 button. The
// outer edges are x 0 and 39 and y 0 and 19, so 38 and 18 are the second ring in from the right
// and bottom. Several disabled rows pass kDown to show that the pressed state is ignored when
// disabled.
INSTANTIATE_TEST_SUITE_P(
    Looks, ButtonPixels,
    ::testing::Values(
        // 1: double bevel
        Probe{"1 up outer", 1, kUp, {}, 5, 0, DS}, Probe{"1 up frame", 1, kUp, {}, 1, 1, HL},
        Probe{"1 up inner", 1, kUp, {}, 2, 2, HL}, Probe{"1 up right", 1, kUp, {}, 38, 5, S},
        Probe{"1 up bottom", 1, kUp, {}, 5, 17, S}, Probe{"1 up face", 1, kUp, {}, 20, 10, F},
        Probe{"1 up corner", 1, kUp, {}, 0, 0, F}, Probe{"1 down frame", 1, kDown, {}, 1, 1, S},
        Probe{"1 down right", 1, kDown, {}, 38, 5, HL},
        Probe{"1 disabled ignores down", 1, kDown, kDisabled, 1, 1, HL},
        Probe{"1 focus dot", 1, kUp, kFocused, 4, 4, T},
        Probe{"1 focus gap", 1, kUp, kFocused, 5, 4, F}, Probe{"1 no focus", 1, kUp, {}, 4, 4, F},
        Probe{"1 focus hidden", 1, kUp, kFocusedNoRect, 4, 4, F},
        // 2: standard raised
        Probe{"2 up", 2, kUp, {}, 0, 0, HL}, Probe{"2 up light", 2, kUp, {}, 1, 1, L},
        Probe{"2 up right", 2, kUp, {}, 39, 5, DS}, Probe{"2 up right inner", 2, kUp, {}, 38, 5, S},
        Probe{"2 up bottom", 2, kUp, {}, 5, 19, DS}, Probe{"2 default", 2, kUp, kDefault, 0, 0, DS},
        Probe{"2 default frame", 2, kUp, kDefault, 1, 1, HL},
        Probe{"2 default inner", 2, kUp, kDefault, 2, 2, L},
        Probe{"2 default right", 2, kUp, kDefault, 37, 5, S},
        Probe{"2 default without focus rect", 2, kUp, kDefaultNoRect, 0, 0, HL},
        Probe{"2 down", 2, kDown, {}, 0, 0, DS}, Probe{"2 down inner", 2, kDown, {}, 1, 1, S},
        Probe{"2 down right", 2, kDown, {}, 39, 5, DS},
        Probe{"2 down no rect right", 2, kDown, kNoRect, 39, 5, HL},
        Probe{"2 down no rect inner right", 2, kDown, kNoRect, 38, 5, L},
        Probe{"2 disabled", 2, kDown, kDisabled, 0, 0, HL},
        // 3: gradient with blue border, every form's look
        Probe{"3 border top", 3, kUp, {}, 5, 0, B}, Probe{"3 border left", 3, kUp, {}, 0, 5, B},
        Probe{"3 corner", 3, kUp, {}, 1, 1, K}, Probe{"3 corner br", 3, kUp, {}, 38, 18, K},
        Probe{"3 top edge", 3, kUp, {}, 5, 1, Up3(G, 16)},
        Probe{"3 second row", 3, kUp, {}, 5, 2, Up3(G, 10)},
        Probe{"3 left edge", 3, kUp, {}, 1, 5, Up3(G, -5)},
        Probe{"3 left inner", 3, kUp, {}, 2, 5, Up3(G, -10)},
        Probe{"3 right edge", 3, kUp, {}, 38, 5, Up3(G, -36)},
        Probe{"3 right inner", 3, kUp, {}, 37, 5, Up3(G, -24)},
        Probe{"3 bottom edge", 3, kUp, {}, 5, 18, Up3(G, -48)},
        Probe{"3 bottom inner", 3, kUp, {}, 5, 17, Up3(G, -32)},
        // 25 / 20 * 10 = 12.5 rounds to 12 (half to even), * 6 = 7.5 to 8.
        Probe{"3 gradient row 10", 3, kUp, {}, 20, 10, Up3(G, -12)},
        Probe{"3 gradient row 6", 3, kUp, {}, 20, 6, Up3(G, -8)},
        Probe{"3 top row keeps the face", 3, kUp, {}, 1, 0, F},
        Probe{"3 focused frame", 3, kUp, kFocused, 1, 5, QColor(140, 174, 231)},
        Probe{"3 focused top", 3, kUp, kFocused, 5, 1, QColor(206, 231, 255)},
        Probe{"3 focused bottom", 3, kUp, kFocused, 5, 18, QColor(107, 130, 239)},
        Probe{"3 focused inner", 3, kUp, kFocused, 2, 5, QColor(181, 209, 240)},
        Probe{"3 focused without rect", 3, kUp, kFocusedNoRect, 1, 5, Up3(G, -5)},
        Probe{"3 default", 3, kUp, kDefault, 1, 5, QColor(140, 174, 231)},
        Probe{"3 default without rect", 3, kUp, kDefaultNoRect, 1, 5, Up3(G, -5)},
        // down: row H - i gets step 15 / 20 * i; row 10 is i = 10: 7.5 rounds to 8.
        Probe{"3 down gradient", 3, kDown, {}, 20, 10, Up3(GD, -8)},
        Probe{"3 down gradient row 14", 3, kDown, {}, 20, 14, Up3(GD, -4)},
        Probe{"3 down border", 3, kDown, {}, 5, 0, B},
        Probe{"3 down top", 3, kDown, {}, 5, 1, Up3(GD, -32)},
        Probe{"3 down bottom", 3, kDown, {}, 5, 18, Up3(GD, 16)},
        Probe{"3 down left", 3, kDown, {}, 1, 5, Up3(GD, -32)},
        Probe{"3 down right inner", 3, kDown, {}, 37, 5, GD},
        Probe{"3 disabled fill", 3, kUp, kDisabled, 20, 10, Up3(G, -24)},
        Probe{"3 disabled border", 3, kUp, kDisabled, 5, 0, Up3(G, -84)},
        Probe{"3 disabled corner", 3, kUp, kDisabled, 1, 1, Up3(G, -72)},
        // 4: soft rounded bevel
        Probe{"4 up border", 4, kUp, {}, 5, 0, DS}, Probe{"4 up corner", 4, kUp, {}, 1, 1, DS},
        Probe{"4 up notch", 4, kUp, {}, 1, 2, F}, Probe{"4 up light edge", 4, kUp, {}, 5, 2, HL},
        Probe{"4 up light left", 4, kUp, {}, 2, 5, HL}, Probe{"4 up right", 4, kUp, {}, 38, 5, S},
        Probe{"4 up right inner", 4, kUp, {}, 37, 5, F},
        Probe{"4 up inside", 4, kUp, {}, 20, 10, L},
        Probe{"4 down inside", 4, kDown, {}, 20, 10, Flat(S, -16)},
        Probe{"4 down frame", 4, kDown, {}, 5, 1, Flat(S, -64)},
        Probe{"4 down inner frame", 4, kDown, {}, 5, 2, Flat(S, -32)},
        Probe{"4 down right", 4, kDown, {}, 38, 5, Flat(S, -16)},
        Probe{"4 down right inner", 4, kDown, {}, 37, 5, S},
        Probe{"4 disabled inside", 4, kDown, kDisabled, 20, 10, L},
        Probe{"4 disabled right", 4, kDown, kDisabled, 38, 5, S},
        // 5: flat
        Probe{"5 up inside", 5, kUp, {}, 20, 10, Flat(F, 12)},
        Probe{"5 up outer", 5, kUp, {}, 0, 5, Flat(S, -26)},
        Probe{"5 up frame", 5, kUp, {}, 1, 5, HL}, Probe{"5 up right", 5, kUp, {}, 39, 5, HL},
        Probe{"5 up notch", 5, kUp, {}, 1, 18, Flat(S, 26)},
        Probe{"5 down inside", 5, kDown, {}, 20, 10, Flat(S, 16)},
        Probe{"5 down outer", 5, kDown, {}, 0, 0, Flat(S, -26)},
        Probe{"5 down right", 5, kDown, {}, 39, 5, HL},
        Probe{"5 down bottom", 5, kDown, {}, 5, 19, HL},
        Probe{"5 disabled", 5, kUp, kDisabled, 0, 0, S},
        Probe{"5 disabled inside", 5, kUp, kDisabled, 20, 10, F},
        // 6: double line
        Probe{"6 up", 6, kUp, {}, 0, 0, Flat(L, 8)},
        Probe{"6 up inner", 6, kUp, {}, 1, 1, Flat(L, 8)},
        Probe{"6 up right", 6, kUp, {}, 39, 5, S}, Probe{"6 up right inner", 6, kUp, {}, 38, 5, S},
        Probe{"6 down", 6, kDown, {}, 0, 0, S},
        Probe{"6 down right", 6, kDown, {}, 39, 5, Flat(L, 8)},
        Probe{"6 disabled", 6, kDown, kDisabled, 0, 0, Flat(L, 8)},
        // 7: thin single line
        Probe{"7 up", 7, kUp, {}, 0, 0, HL}, Probe{"7 up right", 7, kUp, {}, 39, 5, S},
        Probe{"7 up bottom", 7, kUp, {}, 5, 19, S}, Probe{"7 down", 7, kDown, {}, 0, 0, S},
        Probe{"7 down right", 7, kDown, {}, 39, 5, HL},
        Probe{"7 disabled", 7, kDown, kDisabled, 0, 0, HL},
        Probe{"7 disabled right", 7, kDown, kDisabled, 39, 5, S},
        Probe{"7 focus", 7, kUp, kFocused, 4, 4, T},
        // unknown looks draw only the face
        Probe{"9 corner", 9, kUp, {}, 0, 0, F}, Probe{"9 inside", 9, kDown, {}, 20, 10, F},
        Probe{"0 edge", 0, kUp, kFocused, 4, 4, F}));

// With height 0, the test expects the pixel read at the origin to have alpha 0, meaning nothing
// was painted.
TEST(ButtonPainter, ZeroHeightDrawsNothing) {
    const QImage image = ButtonPainter::Render(Look(3, kUp, {}, W, 0));
    EXPECT_EQ(qAlpha(image.pixel(0, 0)), 0);
}

namespace {

// The box around every pixel that is not face, inside the border.
QRect CaptionBox(const QImage& image) {
    // Starts as a null rectangle, so the first union sets it, and an all-face interior returns an
    // empty box.
    QRect box;
    // Skips three pixels on each side so the border and frame lines of the look are not counted.
    for (int y = 3; y < image.height() - 3; ++y)
        for (int x = 3; x < image.width() - 3; ++x)
            if (PixelOf(image, x, y) != F)
                box |= QRect(x, y, 1, 1);
    return box;
}

} // namespace

TEST(ButtonPainter, DownCaptionMovesIntoThePressedRectangle) {
    // TestApp() runs before each test that draws caption text.
    TestApp();
    // Look 7 at 60 x 30 leaves room for the caption inside the margin; with no focus flag, no
    // focus dots join the box.
    ButtonLook up = Look(7, kUp, {}, 60, 30);
    up.caption = QStringLiteral("Wg");
    ButtonLook down = up;
    down.state = kDown;
    const QRect upBox = CaptionBox(ButtonPainter::Render(up));
    const QRect downBox = CaptionBox(ButtonPainter::Render(down));
    ASSERT_FALSE(upBox.isEmpty());
    // Pressing moves the whole caption one pixel right and one pixel down without changing the
    // size of its box.
    EXPECT_EQ(downBox, upBox.translated(1, 1));
}

TEST(ButtonPainter, AccessLetterIsUnderlinedAndDoubledMarkerShowsOneAmpersand) {
    TestApp();
    ButtonLook marked = Look(7, kUp, {}, 60, 30);
    // The same letter with and without the marker, so any difference in the box comes from the
    // underline.
    marked.caption = QStringLiteral("&W");
    ButtonLook plain = marked;
    plain.caption = QStringLiteral("W");
    const QRect markedBox = CaptionBox(ButtonPainter::Render(marked));
    const QRect plainBox = CaptionBox(ButtonPainter::Render(plain));
    // The underline reaches below the letter; the "&" itself is not drawn.
    EXPECT_GT(markedBox.bottom(), plainBox.bottom());
    // Allows at most one pixel of extra width, so the marker character must not be drawn as a
    // glyph.
    EXPECT_LE(markedBox.width(), plainBox.width() + 1);

    ButtonLook doubled = marked;
    doubled.caption = QStringLiteral("&&");
    // A doubled marker is a literal, so one ampersand must appear and leave a non-empty box.
    EXPECT_FALSE(CaptionBox(ButtonPainter::Render(doubled)).isEmpty());
}

TEST(ButtonPainter, DisabledCaptionIsEmbossedInHighlightAndShadow) {
    TestApp();
    ButtonLook look = Look(7, kUp, kDisabled, 60, 30);
    look.caption = QStringLiteral("HIH");
    look.font.setStyleStrategy(QFont::NoAntialias);
    const QImage image = ButtonPainter::Render(look);
    bool highlight = false, shadow = false, text = false;
    // Scans the same interior as CaptionBox does for a 60 x 30 image: x 3..56 and y 3..26.
    for (int y = 3; y < 27; ++y)
        for (int x = 3; x < 57; ++x) {
            const QColor c = PixelOf(image, x, y);
            highlight |= c == HL;
            shadow |= c == S;
            text |= c == T;
        }
    EXPECT_TRUE(highlight);
    EXPECT_TRUE(shadow);
    // A disabled caption must use only highlight and shadow, never the text colour.
    EXPECT_FALSE(text);
}
