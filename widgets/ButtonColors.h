#pragma once

#include <QColor>
#include <QPalette>

namespace widgets {

// The six colours every button look is drawn with.
struct ButtonColors {
    QColor face;
    QColor light;
    QColor highlight;
    QColor shadow;
    QColor darkShadow;
    QColor text;
};

// Brightens (d > 0) or darkens (d < 0) a colour. With proportionalBlue the blue channel moves by
// blue * d / 192 (truncated toward zero) instead of d, which keeps blues from washing out.
// Each channel is clamped to 0..255.
QColor ShiftColor(const QColor& colour, int d, bool proportionalBlue);

// Scheme 2 derives everything from the back and fore colours, scheme 3 is a fixed grey set, and
// every other scheme (1) takes the desktop's button colours from the palette.
ButtonColors DeriveButtonColors(int colorScheme, const QColor& backColor, const QColor& foreColor,
                                const QPalette& system);

} // namespace widgets
