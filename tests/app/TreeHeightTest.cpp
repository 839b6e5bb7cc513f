/*
 * Checks that each tree height, 0 and 1, shows exactly one switch picture, and that toggling swaps
 * the two heights.
 */
#include "app/TreeHeight.h"

#include <gtest/gtest.h>

using namespace tessel;

TEST(TreeHeight, SwitchShowsOnePictureForEachMode) {
    EXPECT_EQ(TreeSwitchFor(0), (TreeSwitchPictures{false, true}));
    EXPECT_EQ(TreeSwitchFor(1), (TreeSwitchPictures{true, false}));
    EXPECT_EQ(ToggledTreeHeight(0), 1);
    EXPECT_EQ(ToggledTreeHeight(1), 0);
}
