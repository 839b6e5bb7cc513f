/*
 * Derives the six colours a button is drawn with from a scheme number. The colours come from
 * shifting the back colour lighter and darker, from a fixed grey set, or from the active palette's
 * button roles.
 */
#include "widgets/ButtonColors.h"

#include <algorithm>

namespace widgets {

namespace {

int Clamp(int channel) {
    return std::clamp(channel, 0, 255);
}

} // namespace

QColor ShiftColor(const QColor& colour, int d, bool proportionalBlue) {
    const int blue = colour.blue();
    // Integer division truncates toward zero. For example, blue 96 with d = 48 becomes 96 + 24 =
    // 120, and blue 100 with d = -24 becomes 100 - 12 = 88.
    const int newBlue = proportionalBlue ? blue + (blue * d) / 192 : blue + d;
    return QColor(Clamp(colour.red() + d), Clamp(colour.green() + d), Clamp(newBlue));
}

ButtonColors DeriveButtonColors(int colorScheme, const QColor& backColor, const QColor& foreColor,
                                const QPalette& system) {
    switch (colorScheme) {
    // Every channel moves by the same amount. For example, back (200,200,200) gives light
    // (231,231,231), highlight (247,247,247), shadow (136,136,136) and dark shadow (8,8,8).
    case 2:
        return {backColor,
                ShiftColor(backColor, 31, false),
                ShiftColor(backColor, 47, false),
                ShiftColor(backColor, -64, false),
                ShiftColor(backColor, -192, false),
                foreColor};
    case 3:
        return {QColor(192, 192, 192), QColor(223, 223, 223), QColor(255, 255, 255),
                QColor(128, 128, 128), QColor(0, 0, 0),       QColor(0, 0, 0)};
    default: {
        // The Active group is always used, whether or not the window has focus.
        const auto group = QPalette::Active;
        return {system.color(group, QPalette::Button), system.color(group, QPalette::Midlight),
                system.color(group, QPalette::Light),  system.color(group, QPalette::Dark),
                system.color(group, QPalette::Shadow), system.color(group, QPalette::ButtonText)};
    }
    }
}

} // namespace widgets
