/*
 * Places every part of the main window in twips from the outer size, tree mode, screen size and
 * frame margins; each rectangle is chained from those placed before it, and ToPixels turns one
 * into a pixel QRect.
 */
#include "app/WindowLayout.h"

#include <algorithm>

namespace tessel {

QRect ToPixels(const TwipRect& r) {
    return TwipsToPixels(QRect(r.left, r.top, r.width, r.height));
}

WindowLayout ArrangeWindow(int width, int height, qint16 winmode, int screenWidth, int screenHeight,
                           const FrameMargins& margins, const FrameDesign& d) {
    WindowLayout l;
    // Sizes below the minimum are raised, so every later subtraction starts from at least
    // kMinWindowWidth by kMinWindowHeight.
    l.width = std::max(width, kMinWindowWidth);
    l.height = std::max(height, kMinWindowHeight);
    const int W = l.width;
    const int H = l.height;
    const int clientWidth = W - margins.left - margins.right;
    const int clientHeight = H - margins.top - margins.bottom;

    // The strips hug the top and the left edge of the client area.
    l.picture3 = {0, 0, clientWidth, d.stripHeight};
    l.picture1 = {0, l.picture3.bottom(), clientWidth, d.stripHeight};
    // Clamped so a small client area gives an empty strip rather than a negative height.
    l.pictureLeft = {0, l.picture1.bottom(), d.leftStripWidth,
                     std::max(0, clientHeight - l.picture1.bottom())};

    // The tall tree (mode 1) gives up the tool strip's height below it; any other mode gives up
    // shortTreeLoss.
    const int below = winmode == 1 ? d.toolStripHeight : d.shortTreeLoss;
    l.treeView1 = {d.leftStripWidth, l.picture1.bottom(), W - 480 - 50,
                   H - d.stripHeight - d.stripHeight - 400 - below};
    const TwipRect& main = l.treeView1;

    l.toolsearch = {main.right() - d.searchSize - 300, main.top + 100, d.searchSize, d.searchSize};
    l.picture2 = {main.left, main.top, main.width - 20, main.height};

    // Anchored to the screen's lower right, 20 from the right edge and 400 above the bottom.
    l.window = {screenWidth - W - 20, screenHeight - H - 400, W, H};

    l.picturelogin = main;
    // Centred in the tree's area: with width 6000 and loginBoxWidth 3000 the box starts at 1500.
    l.picppp = {(main.width - d.loginBoxWidth) / 2, (main.height - d.loginBoxHeight) / 2,
                d.loginBoxWidth, d.loginBoxHeight};

    l.picturetool = {d.toolStripLeft, main.bottom(), main.width, d.toolStripHeight};
    l.picimage = {W - d.pictureSize - 200, l.picturetool.bottom() + 50, d.pictureSize,
                  d.pictureSize};
    l.labelbottom = {main.left + 30, l.picimage.bottom() + 10 - 40, main.width - 80, d.linkHeight};
    // The places above count from the outer height, frame included; a link that shows (the
    // short tree) would then end on the client area's lower edge. It keeps a little room.
    const int linkLowest = clientHeight - d.linkEdgeGap - d.linkHeight;
    // Moved up only if it starts inside the client area yet below linkLowest; a link lying beyond
    // the client area keeps its place.
    if (l.labelbottom.top < clientHeight && l.labelbottom.top > linkLowest)
        l.labelbottom.top = linkLowest;

    const int strip = l.picturetool.width;
    const int w = d.buttonWidth;
    // Both buttons count from the strip's right end, the logout button one button width and 60
    // further left than the menu button.
    l.logoutButton = {strip - 2 * w - 60 - 200, d.buttonTop, w, d.buttonHeight};
    l.menuButton = {strip - w - 200, d.buttonTop, w, d.buttonHeight};

    l.label3 = {d.countdownLeft, l.picturetool.top - 100, d.countdownWidth, d.countdownHeight};
    l.treeSwitch = {d.switchLeft, d.switchTop, d.switchSize, d.switchSize};
    return l;
}

} // namespace tessel
