#include "app/EditorLayout.h"

#include <gtest/gtest.h>

using namespace tessel;

TEST(EditorLayout, DesignSizeKeepsTheDesignRows) {
    const EditorGeometry g = ArrangeEditorPanel(4545, 4090);
    const int full = 4545 - 2 * 240;
    for (int i : {0, 1, 2}) {
        EXPECT_EQ(g.boxes[i].x(), 240) << i;
        EXPECT_EQ(g.boxes[i].width(), full) << i;
    }
    EXPECT_EQ(g.boxes[0], QRect(240, 360, full, 480));
    EXPECT_EQ(g.boxes[1], QRect(240, 1125, full, 705));
    // The memo reaches down beside the toolbar: three lines at the design size.
    EXPECT_EQ(g.boxes[4], QRect(240, 3300, full - 1080 - 60, 3675 + 360 - 3300));
    const int half = full / 2 - 20;
    // Each password box gives 285 of its half to the small button at its right.
    EXPECT_EQ(g.boxes[3], QRect(240, 2700, half - 285, 315));
    EXPECT_EQ(g.boxes[5], QRect(240 + half + 40, 2700, half - 285, 315));
    EXPECT_EQ(g.generate, QRect(240 + half - 255, 2730, 255, 255));
    EXPECT_EQ(g.reveal, QRect(240 + half + 40 + half - 255, 2730, 255, 255));
    EXPECT_EQ(g.labels[5].x(), g.boxes[5].x());
    EXPECT_EQ(g.labels[3].width(), half);
    EXPECT_EQ(g.labels[5].width(), half);
    EXPECT_EQ(g.toolbar, QRect(240 + full - 1080, 3675, 1080, 360));
    // Check1 and Labexe end where box 0 ends, 50 below it.
    EXPECT_EQ(g.check.y(), 360 + 480 + 50);
    EXPECT_EQ(g.check.x(), 240 + full - 1290 - 1140 - 10);
    EXPECT_EQ(g.localFile.x(), g.check.x() + 1290 + 10);
    EXPECT_EQ(g.localFile.y(), g.check.y());
}

TEST(EditorLayout, HeightAboveTheDesignGoesToTheMemoAndTheToolbar) {
    const struct {
        int height;
        int memoHeight;
        int toolbarTop;
    } cases[] = {{3000, 735, 3675}, {4090, 735, 3675}, {4091, 736, 3676}, {6090, 2735, 5675}};
    for (const auto& c : cases) {
        const EditorGeometry g = ArrangeEditorPanel(6000, c.height);
        EXPECT_EQ(g.boxes[4].height(), c.memoHeight) << c.height;
        EXPECT_EQ(g.toolbar.y(), c.toolbarTop) << c.height;
        // Beside the toolbar, never under it, and level with its lower edge.
        EXPECT_EQ(g.toolbar.x() - 60, g.boxes[4].x() + g.boxes[4].width()) << c.height;
        EXPECT_EQ(g.toolbar.bottom(), g.boxes[4].bottom()) << c.height;
    }
}

TEST(EditorLayout, TwipsConvertAtFifteenPerPixel) {
    EXPECT_EQ(TwipsToPixels(QRect(150, 300, 4545, 15)), QRect(10, 20, 303, 1));
    EXPECT_EQ(PixelsToTwips(314), 4710);
}
