/*
 * Checks the shape ButtonRegion gives each look on a 10 x 6 button by listing the pixels it leaves
 * out. Looks 3 and 4 cut three pixels at every corner, look 1 cuts one pixel per corner, look 5
 * cuts only the bottom-left and top-right corners, and other types cut nothing. ButtonRegionIsFull
 * must agree with whether anything is cut.
 */
#include "widgets/ButtonRegion.h"

#include <gtest/gtest.h>

#include <set>
#include <utility>

using widgets::ButtonRegion;

namespace {

constexpr int W = 10;
constexpr int H = 6;

using Pixels = std::set<std::pair<int, int>>;

// Tests only the pixels of the W x H grid; the bounding-rect check in the test catches a region
// that reaches outside it.
Pixels Missing(const QRegion& region) {
    Pixels missing;
    for (int y = 0; y < H; ++y)
        for (int x = 0; x < W; ++x)
            if (!region.contains(QPoint(x, y)))
                missing.insert({x, y});
    return missing;
}

} // namespace

// cut holds (x, y) pairs and is compared as a set, so the order in the table does not matter.
struct RegionCase {
    int type;
    Pixels cut;
};

void PrintTo(const RegionCase& c, std::ostream* os) {
    *os << "type " << c.type;
}

class RegionTable : public ::testing::TestWithParam<RegionCase> {};

TEST_P(RegionTable, CutsExactlyTheCornerPixelsOfTheLook) {
    const RegionCase& c = GetParam();
    const QRegion region = ButtonRegion(c.type, W, H);
    EXPECT_EQ(Missing(region), c.cut) << "type " << c.type;
    // Also requires the region to touch every edge of the button and go no further.
    EXPECT_EQ(region.boundingRect(), QRect(0, 0, W, H));
    // Ties the full-region query to the table: a look with no cut pixels must report full, and any
    // other must not.
    EXPECT_EQ(widgets::ButtonRegionIsFull(c.type), c.cut.empty());
}

INSTANTIATE_TEST_SUITE_P(Types, RegionTable,
                         ::testing::Values(RegionCase{1, {{0, 0}, {9, 0}, {0, 5}, {9, 5}}},
                                           RegionCase{2, {}},
                                           RegionCase{3,
                                                      {{0, 0},
                                                       {1, 0},
                                                       {0, 1},
                                                       {8, 0},
                                                       {9, 0},
                                                       {9, 1},
                                                       {0, 5},
                                                       {1, 5},
                                                       {0, 4},
                                                       {8, 5},
                                                       {9, 5},
                                                       {9, 4}}},
                                           RegionCase{4,
                                                      {{0, 0},
                                                       {1, 0},
                                                       {0, 1},
                                                       {8, 0},
                                                       {9, 0},
                                                       {9, 1},
                                                       {0, 5},
                                                       {1, 5},
                                                       {0, 4},
                                                       {8, 5},
                                                       {9, 5},
                                                       {9, 4}}},
                                           RegionCase{5, {{0, 5}, {9, 0}}}, RegionCase{6, {}},
                                           RegionCase{7, {}}, RegionCase{0, {}},
                                           RegionCase{8, {}}));

// A zero width or height gives an empty region, even for a look that cuts corners.
TEST(ButtonRegion, EmptySizeGivesEmptyRegion) {
    EXPECT_TRUE(ButtonRegion(3, 0, 20).isEmpty());
    EXPECT_TRUE(ButtonRegion(3, 20, 0).isEmpty());
}
