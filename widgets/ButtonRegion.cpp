/*
 * Builds a button's window shape as the full rectangle minus single corner pixels chosen by button
 * type; ButtonRegionIsFull names exactly the types whose cut list is empty, so the two must change
 * together.
 */
#include "widgets/ButtonRegion.h"

#include <QPoint>
#include <vector>

namespace widgets {

namespace {

std::vector<QPoint> CutPixels(int type, int w, int h) {
    switch (type) {
    case 1:
        return {{0, 0}, {w - 1, 0}, {0, h - 1}, {w - 1, h - 1}};
    case 3:
    case 4:
        // Types 3 and 4 lose three pixels at each corner: for a 10x8 button the top left loses
        // (0,0), (1,0), (0,1) and the bottom right loses (9,7), (8,7), (9,6).
        return {{0, 0},     {1, 0},     {0, 1},     {w - 2, 0},     {w - 1, 0},     {w - 1, 1},
                {0, h - 1}, {1, h - 1}, {0, h - 2}, {w - 2, h - 1}, {w - 1, h - 1}, {w - 1, h - 2}};
    case 5:
        return {{0, h - 1}, {w - 1, 0}};
    default:
        return {};
    }
}

} // namespace

bool ButtonRegionIsFull(int buttonType) {
    return buttonType != 1 && buttonType != 3 && buttonType != 4 && buttonType != 5;
}

QRegion ButtonRegion(int buttonType, int width, int height) {
    // A zero or negative size gives an empty region instead of cutting pixels at negative
    // coordinates.
    if (width <= 0 || height <= 0)
        return {};
    QRegion region(0, 0, width, height);
    for (const QPoint& p : CutPixels(buttonType, width, height))
        region -= QRegion(p.x(), p.y(), 1, 1);
    return region;
}

} // namespace widgets
