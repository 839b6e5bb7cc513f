#pragma once

#include "widgets/ButtonColors.h"

#include <QFont>
#include <QImage>
#include <QPainter>
#include <QRect>
#include <QString>

namespace widgets {

// Everything a button's picture depends on.
struct ButtonLook {
    int buttonType = 2; // 1..7; other values draw only the face
    int state = 0;      // 0 up, 2 down
    bool enabled = true;
    bool hasFocus = false;
    bool showFocusRect = true;
    bool displayAsDefault = false; // the form shows this button as its default button
    ButtonColors colors;
    QString caption;
    QFont font;
    int width = 0;
    int height = 0;
};

// Draws one button look pixel by pixel, so the picture is the same on every platform and can
// be checked in tests without a window. Coordinates are pixels from the top left; rectangles
// are right and bottom exclusive.
class ButtonPainter {
public:
    static constexpr int kUp = 0;
    static constexpr int kDown = 2;

    ButtonPainter(QPainter& painter, const ButtonLook& look);
    void Paint();

    // The look drawn into a fresh image of the look's size (transparent outside the face).
    static QImage Render(const ButtonLook& look);

private:
    enum class TextRect { Full, Pressed };

    void Fill(int x, int y, int w, int h, const QColor& c);
    void Frame(int x, int y, int w, int h, const QColor& c);
    void Line(int x1, int y1, int x2, int y2, const QColor& c);
    void Pixel(int x, int y, const QColor& c);
    void Text(TextRect which);
    void DisabledText();
    void Focus();
    void SetTextColor(const QColor& c) { textColor_ = c; }

    void Type1();
    void Type1Frame(const QColor& frame, const QColor& bevel);
    void Type2();
    void Type2PlainUp();
    void Type3();
    void Type3Border(const QColor& border, const QColor& corner);
    void Type3UpEdges(const QColor& g);
    void Type4();
    void Type4UpTail();
    void Type5();
    void Type5FocusBox();
    void Type6();
    void Type6Lines(const QColor& frame, const QColor& bevel);
    void Type7();

    QPainter& p_;
    const ButtonLook& look_;
    const int W;
    const int H;
    const bool focused_;
    QColor textColor_;
    QFont font_;
};

} // namespace widgets
