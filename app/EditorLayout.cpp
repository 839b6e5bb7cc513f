#include "app/EditorLayout.h"

namespace tessel {

namespace {

// The design arrangement of the panel.
constexpr int kBoxLeft = 240;
constexpr int kLabelHeight = 255;
constexpr int kCheckWidth = 1290;
constexpr int kLocalFileWidth = 1140;
constexpr int kToolbarWidth = 1080;
constexpr int kToolbarHeight = 360;
constexpr int kToolbarTop = 3675;
constexpr int kMemoTop = 3300;
constexpr int kMemoToolbarGap = 60;
constexpr int kGrowsAbove = 4090;
// The two small buttons to the right of the password boxes.
constexpr int kSmallButton = 255;
constexpr int kSmallButtonGap = 30;

} // namespace

EditorGeometry ArrangeEditorPanel(int panelWidth, int panelHeight) {
    EditorGeometry g;
    const int full = panelWidth - 2 * kBoxLeft;
    const int half = full / 2 - 20;
    const int excess = panelHeight > kGrowsAbove ? panelHeight - kGrowsAbove : 0;

    g.boxes[0] = QRect(kBoxLeft, 360, full, 480);
    g.boxes[1] = QRect(kBoxLeft, 1125, full, 705);
    g.boxes[2] = QRect(kBoxLeft, 2100, full, 315);
    // The two password boxes leave room at their right for the generator button and the
    // show/hide switch; their captions keep the full half.
    const int passwordWidth = half - kSmallButton - kSmallButtonGap;
    g.boxes[3] = QRect(kBoxLeft, 2700, passwordWidth, 315);
    g.boxes[5] = QRect(kBoxLeft + half + 40, 2700, passwordWidth, 315);
    // The memo reaches down beside the toolbar, to its lower edge: a panel without height to
    // spare (the short tree) still shows several lines of it.
    g.boxes[4] = QRect(kBoxLeft, kMemoTop, full - kToolbarWidth - kMemoToolbarGap,
                       kToolbarTop + kToolbarHeight - kMemoTop + excess);

    g.labels[0] = QRect(kBoxLeft, 120, full, kLabelHeight);
    g.labels[1] = QRect(kBoxLeft, 900, full / 2, kLabelHeight);
    g.labels[2] = QRect(kBoxLeft, 1875, full, kLabelHeight);
    g.labels[3] = QRect(kBoxLeft, 2475, half, kLabelHeight);
    g.labels[5] = QRect(g.boxes[5].x(), 2475, half, kLabelHeight);
    const int buttonTop = 2700 + (315 - kSmallButton) / 2;
    g.generate =
        QRect(g.boxes[3].right() + 1 + kSmallButtonGap, buttonTop, kSmallButton, kSmallButton);
    g.reveal =
        QRect(g.boxes[5].right() + 1 + kSmallButtonGap, buttonTop, kSmallButton, kSmallButton);
    g.labels[4] = QRect(kBoxLeft, 3060, full, kLabelHeight);

    const int boxRight = kBoxLeft + full;
    const int checkTop = g.boxes[0].y() + g.boxes[0].height() + 50;
    const int checkLeft = boxRight - kCheckWidth - kLocalFileWidth - 10;
    g.check = QRect(checkLeft, checkTop, kCheckWidth, kLabelHeight);
    g.localFile = QRect(checkLeft + kCheckWidth + 10, checkTop, kLocalFileWidth, kLabelHeight);

    g.toolbar =
        QRect(boxRight - kToolbarWidth, kToolbarTop + excess, kToolbarWidth, kToolbarHeight);
    return g;
}

} // namespace tessel
