/*
 * Checks the pure window layout function against a table of hand-worked sizes, and against rules
 * that must hold for any size. ArrangeWindow takes the requested outer size in twips, a tree mode
 * and the screen size, plus optional frame margins. It returns a WindowLayout of twip rectangles
 * for every panel and the window itself. The tests compare whole rectangles, relations between the
 * two tree modes, the window's distance from the screen corner, and how the frame shrinks the
 * client area. A last group checks the conversion from twips to pixel rectangles.
 */
#include "app/WindowLayout.h"

#include <gtest/gtest.h>

using namespace tessel;

namespace {

// A 1280 x 1024 pixel screen in twips.
constexpr int kScreenW = 1280 * 15;
// At 15 twips per pixel the screen is 19200 by 15360 twips, so in every row the window sits at
// 19200 - 20 - 4710 = 14470 across and 15360 - 400 - 6700 = 8260 down.
constexpr int kScreenH = 1024 * 15;

// The width, height and winmode fields are the inputs; outWidth and outHeight are the size after
// clamping to the 4710 x 6700 minimum. The tree rect is expected for both treeView1 and
// picturelogin.
struct LayoutCase {
    const char* name;
    int width, height;
    qint16 winmode;
    int outWidth, outHeight;
    TwipRect tree, toolsearch, picture2, window, picppp, picturetool, picimage, labelbottom, logout,
        menu;
    // Only the top of label3 is checked, and it sits 100 twips above picturetool: 4300 - 100 =
    // 4200.
    int label3Top;
};

// Expected figures worked out by hand from the window's design sizes.
const LayoutCase kCases[] = {
    {"minimum size, short tree",
     4710,
     6700,
     0,
     4710,
     6700,
     {450, 210, 4180, 4090},
     {3970, 310, 360, 360},
     {450, 210, 4160, 4090},
     {14470, 8260, 4710, 6700},
     {762, 1152, 2655, 1785},
     {525, 4300, 4180, 465},
     {3250, 4815, 1260, 1260},
     {480, 6045, 4100, 255},
     {1910, 60, 1005, 285},
     {2975, 60, 1005, 285},
     4200},
    {"below the minimum springs back",
     3000,
     2000,
     0,
     4710,
     6700,
     {450, 210, 4180, 4090},
     {3970, 310, 360, 360},
     {450, 210, 4160, 4090},
     {14470, 8260, 4710, 6700},
     {762, 1152, 2655, 1785},
     {525, 4300, 4180, 465},
     {3250, 4815, 1260, 1260},
     {480, 6045, 4100, 255},
     {1910, 60, 1005, 285},
     {2975, 60, 1005, 285},
     4200},
    {"minimum size, tall tree",
     4710,
     6700,
     1,
     4710,
     6700,
     {450, 210, 4180, 5625},
     {3970, 310, 360, 360},
     {450, 210, 4160, 5625},
     {14470, 8260, 4710, 6700},
     {762, 1920, 2655, 1785},
     {525, 5835, 4180, 465},
     {3250, 6350, 1260, 1260},
     {480, 7580, 4100, 255},
     {1910, 60, 1005, 285},
     {2975, 60, 1005, 285},
     5735},
    {"only the width below the minimum",
     1200,
     9000,
     0,
     4710,
     9000,
     {450, 210, 4180, 6390},
     {3970, 310, 360, 360},
     {450, 210, 4160, 6390},
     {14470, 5960, 4710, 9000},
     {762, 2302, 2655, 1785},
     {525, 6600, 4180, 465},
     {3250, 7115, 1260, 1260},
     {480, 8345, 4100, 255},
     {1910, 60, 1005, 285},
     {2975, 60, 1005, 285},
     6500},
    {"larger, short tree",
     9000,
     12000,
     0,
     9000,
     12000,
     {450, 210, 8470, 9390},
     {8260, 310, 360, 360},
     {450, 210, 8450, 9390},
     {10180, 2960, 9000, 12000},
     {2907, 3802, 2655, 1785},
     {525, 9600, 8470, 465},
     {7540, 10115, 1260, 1260},
     {480, 11345, 8390, 255},
     {6200, 60, 1005, 285},
     {7265, 60, 1005, 285},
     9500},
    {"larger, tall tree",
     9000,
     12000,
     1,
     9000,
     12000,
     {450, 210, 8470, 10925},
     {8260, 310, 360, 360},
     {450, 210, 8450, 10925},
     {10180, 2960, 9000, 12000},
     {2907, 4570, 2655, 1785},
     {525, 11135, 8470, 465},
     {7540, 11650, 1260, 1260},
     {480, 12880, 8390, 255},
     {6200, 60, 1005, 285},
     {7265, 60, 1005, 285},
     11035},
};

} // namespace

// The table's figures fit simple rules. The tree is width - 530 wide and, in the short mode,
// height - 2610 high (4710 → 4180, 6700 → 4090). picturetool starts at 210 + tree height, picimage
// 515 below it and labelbottom 1230 below that. toolsearch starts at width - 740. picppp is ((tree
// width - 2655) / 2, (tree height - 1785) / 2) rounded down, giving 762 and 1152.
TEST(ArrangeWindow, PlacesEveryPanelForTheTableOfSizes) {
    for (const LayoutCase& c : kCases) {
        SCOPED_TRACE(c.name);
        // Clamping shows in two rows: 3000 x 2000 comes back as 4710 x 6700, while a width of 1200
        // rises to 4710 and a height of 9000 stays.
        const WindowLayout l = ArrangeWindow(c.width, c.height, c.winmode, kScreenW, kScreenH);
        EXPECT_EQ(l.width, c.outWidth);
        EXPECT_EQ(l.height, c.outHeight);
        EXPECT_EQ(l.treeView1, c.tree);
        EXPECT_EQ(l.picturelogin, c.tree);
        EXPECT_EQ(l.toolsearch, c.toolsearch);
        EXPECT_EQ(l.picture2, c.picture2);
        EXPECT_EQ(l.window, c.window);
        EXPECT_EQ(l.picppp, c.picppp);
        EXPECT_EQ(l.picturetool, c.picturetool);
        EXPECT_EQ(l.picimage, c.picimage);
        EXPECT_EQ(l.labelbottom, c.labelbottom);
        EXPECT_EQ(l.logoutButton, c.logout);
        EXPECT_EQ(l.menuButton, c.menu);
        EXPECT_EQ(l.label3.top, c.label3Top);
        // The tree switch has the same fixed rectangle whatever the size or mode.
        EXPECT_EQ(l.treeSwitch, (TwipRect{0, 60, 285, 285}));
    }
}

// The tall mode adds 2000 twips less the 465-high tool strip, so 1535, and leaves the tree's top
// and width alone.
TEST(ArrangeWindow, TallTreeGainsTwoThousandLessTheToolStrip) {
    for (int h : {6700, 8000, 15000}) {
        const WindowLayout shortTree = ArrangeWindow(6000, h, 0, kScreenW, kScreenH);
        const WindowLayout tallTree = ArrangeWindow(6000, h, 1, kScreenW, kScreenH);
        EXPECT_EQ(tallTree.treeView1.height - shortTree.treeView1.height, 2000 - 465) << h;
        EXPECT_EQ(tallTree.treeView1.top, shortTree.treeView1.top);
        EXPECT_EQ(tallTree.treeView1.width, shortTree.treeView1.width);
        // In the tall mode the picture and the link lie below the window's lower edge.
        EXPECT_GT(tallTree.picimage.top, h - 400) << h;
        EXPECT_LE(shortTree.labelbottom.bottom(), h - 400) << h;
    }
}

TEST(ArrangeWindow, KeepsTheWindowInTheBottomRightCorner) {
    struct Screen {
        int w, h;
    };
    for (const Screen s :
         {Screen{800 * 15, 600 * 15}, Screen{1920 * 15, 1080 * 15}, Screen{kScreenW, kScreenH}}) {
        // A size of 0 is clamped to the minimum, so the corner rule is checked on a 4710 x 6700
        // window too.
        for (int size : {0, 5000, 8000}) {
            const WindowLayout l = ArrangeWindow(size, size, 0, s.w, s.h);
            EXPECT_EQ(s.w - l.window.right(), 20);
            EXPECT_EQ(s.h - l.window.bottom(), 400);
            EXPECT_EQ(l.window.width, l.width);
            EXPECT_EQ(l.window.height, l.height);
        }
    }
    // A screen smaller than the window puts its corner off the screen rather than shrinking it.
    const WindowLayout tiny = ArrangeWindow(4710, 6700, 0, 3000, 3000);
    // 3000 - 20 - 4710 = -1730 and 3000 - 400 - 6700 = -4100.
    EXPECT_EQ(tiny.window, (TwipRect{-1730, -4100, 4710, 6700}));
}

TEST(ArrangeWindow, StripsSpanTheClientAreaInsideTheFrame) {
    const FrameMargins frame{60, 345, 60, 60};
    // The client area here is 6000 - 120 = 5880 wide and 8000 - 345 - 60 = 7595 high. Two 105-high
    // strips stack at its top, and pictureLeft runs from 210 down to its bottom, 7595 - 210 = 7385
    // high.
    const WindowLayout l = ArrangeWindow(6000, 8000, 0, kScreenW, kScreenH, frame);
    EXPECT_EQ(l.picture3, (TwipRect{0, 0, 5880, 105}));
    EXPECT_EQ(l.picture1, (TwipRect{0, 105, 5880, 105}));
    EXPECT_EQ(l.pictureLeft, (TwipRect{0, 210, 450, 8000 - 405 - 210}));
    // The main area follows the outer size, as the layout always has.
    EXPECT_EQ(l.treeView1.width, 6000 - 530);
}

TEST(Twips, ConvertAtFifteenPerPixel) {
    // Conversion divides by 15 and drops the fraction: 6700 / 15 = 446.67 gives 446.
    EXPECT_EQ(TwipsToPixels(4710), 314);
    EXPECT_EQ(TwipsToPixels(6700), 446);
    EXPECT_EQ(PixelsToTwips(314), 4710);
    EXPECT_EQ(ToPixels({450, 210, 4180, 4090}), QRect(30, 14, 278, 272));
    // Negative values also lose their fraction toward zero: -1730 / 15 = -115.33 gives -115.
    EXPECT_EQ(ToPixels({-1730, -4100, 15, 30}), QRect(-115, -273, 1, 2));
}

// Under a window manager's frame the client area is shorter than the outer height that the
// places count from: a shown link keeps clear of the client area's lower edge all the same.
TEST(ArrangeWindow, AShownLinkKeepsClearOfTheLowerEdgeInsideAFrame) {
    for (const FrameMargins frame : {FrameMargins{15, 330, 15, 15}, FrameMargins{60, 345, 60, 60},
                                     FrameMargins{0, 400, 0, 0}, FrameMargins{0, 0, 0, 0}}) {
        for (int h : {6700, 8000}) {
            const WindowLayout l = ArrangeWindow(4710, h, 0, kScreenW, kScreenH, frame);
            // With the margins 330 and 15 at h = 6700 the client is 6355 high, so the link must
            // end by 6295.
            const int clientHeight = h - frame.top - frame.bottom;
            EXPECT_LE(l.labelbottom.bottom(), clientHeight - 60) << frame.top << " " << h;
            // The link must stay below the picture's top, so the tests can't be met by moving it
            // up past the picture.
            EXPECT_GT(l.labelbottom.top, l.picimage.top) << "still beside the picture";
            // The tall tree keeps the link out of sight.
            EXPECT_GE(ArrangeWindow(4710, h, 1, kScreenW, kScreenH, frame).labelbottom.top,
                      clientHeight);
        }
    }
}
