#pragma once

#include <QRect>
#include <QString>

class QCheckBox;
class QLabel;
class QLineEdit;
class QWidget;

namespace widgets {

class chameleonButton;

// The pieces the forms of the program, its tools and the library are built from.

// Forms are laid out in twips and converted at the edge: 15 twips to a logical pixel, a
// fraction of a pixel dropped.
inline constexpr int kTwipsPerPixel = 15;
constexpr int TwipsToPixels(int twips) {
    return twips / kTwipsPerPixel;
}
constexpr int PixelsToTwips(int pixels) {
    return pixels * kTwipsPerPixel;
}
constexpr QRect TwipsToPixels(const QRect& twips) {
    return {TwipsToPixels(twips.x()), TwipsToPixels(twips.y()), TwipsToPixels(twips.width()),
            TwipsToPixels(twips.height())};
}
constexpr QRect TwipsRect(int left, int top, int width, int height) {
    return TwipsToPixels(QRect(left, top, width, height));
}

// An owner-drawn button of the program's look (type 3, colour scheme 2) whose caption is text
// `textNumber`.
chameleonButton* MakeButton(const QString& name, int textNumber, QWidget* parent);

// A label whose caption is text `textNumber`.
QLabel* MakeCaption(const QString& name, int textNumber, QWidget* parent);

// A check box whose caption is text `textNumber`.
QCheckBox* MakeCheckBox(const QString& name, int textNumber, QWidget* parent);

// A one-line box that shows every character as "*".
QLineEdit* MakePasswordBox(const QString& name, QWidget* parent);

} // namespace widgets
