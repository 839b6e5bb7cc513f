/*
 * Paints one button in one of seven looks onto a QPainter, from a ButtonLook holding size, type,
 * state, colours, caption and font. Paint fills the face and dispatches on buttonType to a TypeN
 * routine. Each routine draws the caption, its edge lines and any focus mark through Fill, Frame,
 * Line and Pixel, which skip empty rectangles. Later strokes overwrite earlier ones, so the order
 * of calls inside a routine decides which colour each edge pixel ends up with. Some looks change
 * textColor_ or font_ before calling Text, and the text is drawn with whatever those hold at that
 * moment. Render wraps the whole thing into a transparent ARGB image.
 */
#include "widgets/ButtonPainter.h"

#include <QFontMetrics>
#include <cmath>

namespace widgets {

namespace {

// Halves round to even, as the gradient steps were designed with.
int RoundHalfEven(float v) {
    // nearbyint follows the current rounding mode, round-half-to-even by default, so -0.5 gives 0,
    // -1.5 gives -2 and -2.5 gives -2.
    return static_cast<int>(std::nearbyint(v));
}

// Up3 shifts blue in proportion to its own value; Flat shifts all three channels by the same
// amount.
QColor Up3(const QColor& c, int d) {
    return ShiftColor(c, d, true);
}
QColor Flat(const QColor& c, int d) {
    return ShiftColor(c, d, false);
}

const QColor kBorder3(0, 60, 115);
const QColor kCorner3(0x10, 0x4D, 0x7B);

} // namespace

// focused_ needs both focus and showFocusRect, so a focused button with the focus rectangle turned
// off draws no focus mark.
ButtonPainter::ButtonPainter(QPainter& painter, const ButtonLook& look)
    : p_(painter), look_(look), W(look.width), H(look.height),
      focused_(look.hasFocus && look.showFocusRect), textColor_(look.colors.text),
      font_(look.font) {}

QImage ButtonPainter::Render(const ButtonLook& look) {
    // The image is at least 1 x 1 so it is never null; a zero size then leaves it fully
    // transparent, because Paint returns at once.
    QImage image(qMax(look.width, 1), qMax(look.height, 1), QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    ButtonPainter(painter, look).Paint();
    return image;
}

void ButtonPainter::Paint() {
    // A zero or negative size draws nothing, not even the face.
    if (H <= 0 || W <= 0)
        return;
    // Saving and restoring keeps the render hints, font and pen set here from leaking into the
    // caller's painter.
    p_.save();
    p_.setRenderHint(QPainter::Antialiasing, false);
    p_.setRenderHint(QPainter::TextAntialiasing, true);
    // The face fill comes first and every look draws over it; an unknown buttonType leaves just
    // the face.
    Fill(0, 0, W, H, look_.colors.face);
    switch (look_.buttonType) {
    case 1:
        Type1();
        break;
    case 2:
        Type2();
        break;
    case 3:
        Type3();
        break;
    case 4:
        Type4();
        break;
    case 5:
        Type5();
        break;
    case 6:
        Type6();
        break;
    case 7:
        Type7();
        break;
    default:
        break;
    }
    p_.restore();
}

void ButtonPainter::Fill(int x, int y, int w, int h, const QColor& c) {
    if (w > 0 && h > 0)
        p_.fillRect(QRect(x, y, w, h), c);
}

void ButtonPainter::Frame(int x, int y, int w, int h, const QColor& c) {
    if (w <= 0 || h <= 0)
        return;
    // Four one-pixel strips, top, bottom, left and right, each lying inside the w x h box.
    Fill(x, y, w, 1, c);
    Fill(x, y + h - 1, w, 1, c);
    Fill(x, y, 1, h, c);
    Fill(x + w - 1, y, 1, h, c);
}

// Every line of the looks is horizontal or vertical; the end point is not drawn.
void ButtonPainter::Line(int x1, int y1, int x2, int y2, const QColor& c) {
    // Example: Line(1, 0, 9, 0) covers x 1..8. A reversed line covers x2+1..x1, so the end point
    // is left out either way. A diagonal line draws nothing.
    if (y1 == y2) {
        if (x2 >= x1)
            Fill(x1, y1, x2 - x1, 1, c);
        else
            Fill(x2 + 1, y1, x1 - x2, 1, c);
    } else if (x1 == x2) {
        if (y2 >= y1)
            Fill(x1, y1, 1, y2 - y1, c);
        else
            Fill(x1, y2 + 1, 1, y1 - y2, c);
    }
}

void ButtonPainter::Pixel(int x, int y, const QColor& c) {
    Fill(x, y, 1, 1, c);
}

// A disabled caption looks engraved: a light copy one pixel down and right under the dark one.
void ButtonPainter::DisabledText() {
    // Text in the Pressed rectangle is offset by 2 but the rectangle is also 2 smaller, so the
    // centred highlight copy lands one pixel down and right of the shadow copy.
    SetTextColor(look_.colors.highlight);
    Text(TextRect::Pressed);
    SetTextColor(look_.colors.shadow);
    Text(TextRect::Full);
}

void ButtonPainter::Text(TextRect which) {
    // Pressed moves the box's top left by 2 while keeping its bottom right, so the centred caption
    // moves one pixel down and right.
    const int left = which == TextRect::Pressed ? 2 : 0;
    const int top = which == TextRect::Pressed ? 2 : 0;
    const QRect r(left, top, W - left, H - top);
    if (r.width() <= 0 || r.height() <= 0 || look_.caption.isEmpty())
        return;
    p_.setFont(font_);
    p_.setPen(textColor_);
    // TextShowMnemonic draws "&x" as an underlined x and "&&" as "&".
    p_.drawText(r, Qt::AlignCenter | Qt::TextSingleLine | Qt::TextShowMnemonic | Qt::TextExpandTabs,
                look_.caption);
}

// A dotted rectangle on the inset focus rectangle: every other pixel of its outline.
void ButtonPainter::Focus() {
    // Example: W = 20, H = 12 gives an outline spanning x 4..15 and y 4..7; a button under 9
    // pixels in either direction gets no focus mark.
    const int left = 4, top = 4, right = W - 4, bottom = H - 4;
    if (right <= left || bottom <= top)
        return;
    auto dot = [&](int x, int y) {
        // Parity is counted from the rectangle's top-left corner, so the dots alternate along
        // every edge and the corners line up.
        if (((x - left) + (y - top)) % 2 == 0)
            Pixel(x, y, textColor_);
    };
    for (int x = left; x < right; ++x) {
        dot(x, top);
        dot(x, bottom - 1);
    }
    for (int y = top + 1; y < bottom - 1; ++y) {
        dot(left, y);
        dot(right - 1, y);
    }
}

// Double bevel with cut corners.
void ButtonPainter::Type1() {
    const ButtonColors& c = look_.colors;
    if (!look_.enabled) {
        DisabledText();
        Type1Frame(c.highlight, c.shadow);
        return;
    }
    // Pressed swaps the two colours, turning the raised bevel into a sunken one, and shifts the
    // caption.
    const bool down = look_.state == kDown;
    Text(down ? TextRect::Pressed : TextRect::Full);
    if (down)
        Type1Frame(c.shadow, c.highlight);
    else
        Type1Frame(c.highlight, c.shadow);
    if (focused_)
        Focus();
}

void ButtonPainter::Type1Frame(const QColor& frame, const QColor& bevel) {
    const QColor& ds = look_.colors.darkShadow;
    // The dark outline starts at 1 and stops before W - 1, leaving the four corner pixels in the
    // face colour; this gives the cut corners.
    Line(1, 0, W - 1, 0, ds);
    Line(1, H - 1, W - 1, H - 1, ds);
    Line(0, 1, 0, H - 1, ds);
    Line(W - 1, 1, W - 1, H - 1, ds);
    Frame(1, 1, W - 2, H - 2, frame);
    Frame(2, 2, W - 4, H - 4, frame);
    // These two right lines and two bottom lines overwrite the frames' right and bottom edges, so
    // the frame colour shows only top and left.
    Line(W - 2, 1, W - 2, H - 1, bevel);
    Line(W - 3, 2, W - 3, H - 1, bevel);
    Line(1, H - 2, W - 1, H - 2, bevel);
    Line(2, H - 3, W - 2, H - 3, bevel);
}

// The standard raised button, with the heavier border of a default button.
void ButtonPainter::Type2() {
    const ButtonColors& c = look_.colors;
    if (!look_.enabled) {
        DisabledText();
        Type2PlainUp();
        return;
    }
    if (look_.state == kDown) {
        Text(TextRect::Pressed);
        // With showFocusRect, the pressed look is a flat double frame; without it, the raised
        // edges are drawn with highlight and shadow swapped.
        if (look_.showFocusRect) {
            Frame(0, 0, W, H, c.darkShadow);
            Frame(1, 1, W - 2, H - 2, c.shadow);
            if (focused_)
                Focus();
        } else {
            Frame(0, 0, W - 1, H - 1, c.darkShadow);
            Frame(1, 1, W - 2, H - 2, c.shadow);
            Line(W - 1, 0, W - 1, H, c.highlight);
            Line(W - 2, 1, W - 2, H - 1, c.light);
            Line(0, H - 1, W - 1, H - 1, c.highlight);
            Line(1, H - 2, W - 2, H - 2, c.light);
        }
        return;
    }
    Text(TextRect::Full);
    // A default button draws a dark outer frame last, at full size, so it covers the outer row of
    // the raised edges with a heavier border.
    if (look_.showFocusRect && look_.displayAsDefault) {
        Frame(1, 1, W - 2, H - 2, c.highlight);
        Frame(2, 2, W - 4, H - 4, c.light);
        Line(W - 2, 1, W - 2, H - 1, c.darkShadow);
        Line(W - 3, 2, W - 3, H - 1, c.shadow);
        Line(1, H - 2, W - 1, H - 2, c.darkShadow);
        Line(2, H - 3, W - 2, H - 3, c.shadow);
        if (focused_)
            Focus();
        Frame(0, 0, W, H, c.darkShadow);
    } else {
        Type2PlainUp();
    }
}

void ButtonPainter::Type2PlainUp() {
    const ButtonColors& c = look_.colors;
    Frame(0, 0, W - 1, H - 1, c.highlight);
    Frame(1, 1, W - 2, H - 2, c.light);
    Line(W - 1, 0, W - 1, H, c.darkShadow);
    Line(W - 2, 1, W - 2, H - 1, c.shadow);
    Line(0, H - 1, W - 1, H - 1, c.darkShadow);
    Line(1, H - 2, W - 2, H - 2, c.shadow);
}

// Vertical gradient with a blue border and rounded corners: the look every form uses.
void ButtonPainter::Type3() {
    // Each shade is taken from the face lifted by 48, with blue moving in proportion, through Up3.
    const QColor& f = look_.colors.face;
    if (!look_.enabled) {
        const QColor g = Up3(f, 48);
        Fill(0, 0, W, H, Up3(g, -24));
        SetTextColor(Up3(g, -104));
        Text(TextRect::Full);
        Type3Border(Up3(g, -84), Up3(g, -72));
        return;
    }
    if (look_.state == kDown) {
        const QColor g = Up3(Up3(f, 48), -32);
        // Pressed lines run from the bottom up and darken toward the top by up to 15. For example,
        // H = 30 gives a step of 0.5, so the line at y = 27 (i = 3) is darkened by 2 and row 0 by
        // 15.
        const float step = 15.0f / static_cast<float>(H);
        for (int i = 1; i <= H; ++i)
            Line(0, H - i, W, H - i, Up3(g, RoundHalfEven(-step * static_cast<float>(i))));
        Text(TextRect::Pressed);
        Type3Border(kBorder3, kCorner3);
        Line(2, H - 2, W - 2, H - 2, Up3(g, 16));
        Line(1, H - 3, W - 2, H - 3, Up3(g, 10));
        Line(W - 2, 2, W - 2, H - 2, Up3(g, 5));
        Line(W - 3, 3, W - 3, H - 3, g);
        Line(2, 1, W - 2, 1, Up3(g, -32));
        Line(1, 2, W - 2, 2, Up3(g, -24));
        Line(1, 2, 1, H - 2, Up3(g, -32));
        Line(2, 2, 2, H - 2, Up3(g, -22));
        return;
    }
    const QColor g = Up3(f, 48);
    // Raised lines darken downward by up to 25. For example, H = 50 gives a step of 0.5, so row 5
    // is darkened by 2 and row 7 by 4.
    const float step = 25.0f / static_cast<float>(H);
    for (int i = 1; i <= H; ++i)
        Line(0, i, W, i, Up3(g, RoundHalfEven(-step * static_cast<float>(i))));
    Text(TextRect::Full);
    Type3Border(kBorder3, kCorner3);
    // A default or focused button gets a light blue inner glow instead of the shaded edges.
    if ((look_.showFocusRect && look_.displayAsDefault) || focused_) {
        Frame(1, 2, W - 2, H - 4, QColor(140, 174, 231));
        Line(2, H - 2, W - 2, H - 2, QColor(107, 130, 239));
        Line(2, 1, W - 2, 1, QColor(206, 231, 255));
        Line(1, 2, W - 1, 2, QColor(189, 215, 247));
        Line(2, 3, 2, H - 3, QColor(181, 209, 240));
        Line(W - 3, 3, W - 3, H - 3, QColor(181, 209, 240));
    } else {
        Type3UpEdges(g);
    }
}

void ButtonPainter::Type3Border(const QColor& border, const QColor& corner) {
    // The outline runs from 2 up to but not including W - 2, and one corner pixel sits diagonally
    // inside each corner; the three outermost corner pixels keep the face colour, which rounds the
    // corners.
    Line(2, 0, W - 2, 0, border);
    Line(2, H - 1, W - 2, H - 1, border);
    Line(0, 2, 0, H - 2, border);
    Line(W - 1, 2, W - 1, H - 2, border);
    Pixel(1, 1, corner);
    Pixel(1, H - 2, corner);
    Pixel(W - 2, 1, corner);
    Pixel(W - 2, H - 2, corner);
}

void ButtonPainter::Type3UpEdges(const QColor& g) {
    Line(2, H - 2, W - 2, H - 2, Up3(g, -48));
    Line(1, H - 3, W - 2, H - 3, Up3(g, -32));
    Line(W - 2, 2, W - 2, H - 2, Up3(g, -36));
    Line(W - 3, 3, W - 3, H - 3, Up3(g, -24));
    Line(2, 1, W - 2, 1, Up3(g, 16));
    Line(1, 2, W - 2, 2, Up3(g, 10));
    Line(1, 2, 1, H - 2, Up3(g, -5));
    Line(2, 3, 2, H - 3, Up3(g, -10));
}

// Soft rounded bevel.
void ButtonPainter::Type4() {
    const ButtonColors& c = look_.colors;
    if (!look_.enabled) {
        // The inner fill leaves a one-pixel ring of face colour, which shows at the rounded
        // corners outside the outline.
        Fill(1, 1, W - 2, H - 2, c.light);
        DisabledText();
        Type4UpTail();
        return;
    }
    if (look_.state != kDown) {
        Fill(1, 1, W - 2, H - 2, c.light);
        Text(TextRect::Full);
        Type4UpTail();
        return;
    }
    const QColor& s = c.shadow;
    const QColor& ds = c.darkShadow;
    // A pressed button is filled with the shadow darkened by 16 and takes a light caption, so the
    // text stays readable on the dark face.
    Fill(1, 1, W - 2, H - 2, Flat(s, -16));
    SetTextColor(c.light);
    Text(TextRect::Pressed);
    Line(2, 0, W - 2, 0, ds);
    Line(2, H - 1, W - 2, H - 1, ds);
    Line(0, 2, 0, H - 2, ds);
    Line(W - 1, 2, W - 1, H - 2, ds);
    Frame(1, 1, W - 2, H - 2, Flat(s, -64));
    Frame(2, 2, W - 4, H - 4, Flat(s, -32));
    // These pixels overwrite single spots of the frames drawn just above to soften the corners;
    // moving them before the frames would hide them.
    Pixel(2, 2, Flat(s, -64));
    Pixel(3, 3, Flat(s, -32));
    Pixel(1, 1, ds);
    Pixel(1, H - 2, ds);
    Pixel(W - 2, 1, ds);
    Pixel(W - 2, H - 2, ds);
    Line(W - 3, 1, W - 3, H - 3, s);
    Line(1, H - 3, W - 2, H - 3, s);
    Pixel(W - 4, H - 4, s);
    Line(W - 2, 3, W - 2, H - 2, Flat(s, -16));
    Line(3, H - 2, W - 2, H - 2, Flat(s, -16));
    Pixel(W - 2, H - 3, Flat(s, -32));
    Pixel(W - 3, H - 2, Flat(s, -32));
    Pixel(2, H - 2, Flat(s, -32));
    Pixel(2, H - 3, Flat(s, -16));
    Pixel(1, H - 3, Flat(s, -16));
    Pixel(W - 2, 2, Flat(s, -32));
    Pixel(W - 3, 2, Flat(s, -16));
    Pixel(W - 3, 1, Flat(s, -16));
}

void ButtonPainter::Type4UpTail() {
    const ButtonColors& c = look_.colors;
    // The same rounded outline as type 3, all in the dark shadow.
    Type3Border(c.darkShadow, c.darkShadow);
    Pixel(1, 2, c.face);
    Pixel(2, 1, c.face);
    Line(3, 2, W - 3, 2, c.highlight);
    Line(2, 2, 2, H - 3, c.highlight);
    Pixel(3, 3, c.highlight);
    Line(W - 3, 1, W - 3, H - 3, c.face);
    Line(1, H - 3, W - 3, H - 3, c.face);
    Pixel(W - 4, H - 4, c.face);
    Line(W - 2, 3, W - 2, H - 2, c.shadow);
    Line(3, H - 2, W - 2, H - 2, c.shadow);
    Pixel(W - 3, H - 3, c.shadow);
    Pixel(2, H - 2, c.face);
    Pixel(2, H - 3, c.light);
    Pixel(W - 2, 2, c.face);
    Pixel(W - 3, 2, c.light);
}

// Flat, with a bold caption and a box around the caption when focused.
void ButtonPainter::Type5() {
    const ButtonColors& c = look_.colors;
    // Bold is set on font_, the painter's own copy, so the look's font is unchanged. Type5FocusBox
    // also measures this bold font, so the box fits the caption as drawn.
    font_.setBold(true);
    if (!look_.enabled) {
        SetTextColor(c.shadow);
        Text(TextRect::Full);
        Frame(0, 0, W, H, c.shadow);
        return;
    }
    if (look_.state == kDown) {
        Fill(1, 1, W - 2, H - 2, Flat(c.shadow, 16));
        Frame(0, 0, W - 1, H - 1, Flat(c.shadow, -26));
        Line(W - 1, 1, W - 1, H, c.highlight);
        Line(1, H - 1, W - 1, H - 1, c.highlight);
        Text(TextRect::Full);
    } else {
        // The raised fill is W - 1 by H - 1 from (1, 1), reaching the right and bottom edges
        // before the frames are drawn over it.
        Fill(1, 1, W - 1, H - 1, Flat(c.face, 12));
        Text(TextRect::Full);
        Frame(1, 1, W - 1, H - 1, c.highlight);
        Frame(0, 0, W - 1, H - 1, Flat(c.shadow, -26));
        Pixel(1, H - 2, Flat(c.shadow, 26));
        Pixel(W - 2, 1, Flat(c.shadow, 26));
    }
    if (focused_)
        Type5FocusBox();
}

void ButtonPainter::Type5FocusBox() {
    const QFontMetrics metrics(font_);
    QString shown = look_.caption;
    // Strips mnemonic marks the same way TextShowMnemonic renders them: "&&" is parked as a
    // control character, single "&" removed, then restored. For example, "Save && &Quit" gives
    // "Save & Quit".
    shown.replace(QStringLiteral("&&"), QStringLiteral("\x01")).remove(u'&').replace(u'\x01', u'&');
    const int tw = metrics.horizontalAdvance(shown);
    const int th = metrics.height();
    // The box is centred on the caption with 3 pixels of space at the sides and 1 at the top and
    // bottom. Example: W = 80, H = 24, tw = 40, th = 14 gives a 46 x 16 box at (17, 4).
    Frame((W - tw) / 2 - 3, (H - th) / 2 - 1, tw + 6, th + 2, QColor(153, 153, 204));
}

// Double line.
void ButtonPainter::Type6() {
    const ButtonColors& c = look_.colors;
    // The outer light edge is the light colour raised by 8 on every channel.
    const QColor lit = Flat(c.light, 8);
    if (!look_.enabled) {
        SetTextColor(c.shadow);
        Text(TextRect::Full);
        Type6Lines(lit, c.shadow);
        return;
    }
    const bool down = look_.state == kDown;
    Text(down ? TextRect::Pressed : TextRect::Full);
    if (down)
        Type6Lines(c.shadow, lit);
    else
        Type6Lines(lit, c.shadow);
    if (focused_)
        Focus();
}

void ButtonPainter::Type6Lines(const QColor& frame, const QColor& bevel) {
    // Two nested frames in the frame colour; the four lines after them repaint the two outer right
    // columns and bottom rows in the bevel colour.
    Frame(0, 0, W, H, frame);
    Frame(1, 1, W - 2, H - 2, frame);
    Line(W - 1, 0, W - 1, H, bevel);
    Line(W - 2, 1, W - 2, H - 1, bevel);
    Line(0, H - 1, W, H - 1, bevel);
    Line(1, H - 2, W - 1, H - 2, bevel);
}

// Thin single line.
void ButtonPainter::Type7() {
    const ButtonColors& c = look_.colors;
    if (!look_.enabled) {
        DisabledText();
        // The disabled look is the raised outline with an engraved caption; the shadow right and
        // bottom lines overwrite the highlight frame there.
        Frame(0, 0, W, H, c.highlight);
        Line(W - 1, 0, W - 1, H, c.shadow);
        Line(0, H - 1, W - 1, H - 1, c.shadow);
        return;
    }
    if (look_.state == kDown) {
        Text(TextRect::Pressed);
        // Pressed reverses the single-line outline, with shadow on top and left and highlight on
        // right and bottom.
        Frame(0, 0, W, H, c.shadow);
        Line(W - 1, 0, W - 1, H, c.highlight);
        Line(0, H - 1, W - 1, H - 1, c.highlight);
    } else {
        Text(TextRect::Full);
        Frame(0, 0, W, H, c.highlight);
        Line(W - 1, 0, W - 1, H, c.shadow);
        Line(0, H - 1, W, H - 1, c.shadow);
    }
    if (focused_)
        Focus();
}

} // namespace widgets
