/*
 * Pins the palette of gesture colours and the two ways of choosing from it: by key for a gesture
 * with the unassigned colour, and by least use for a new one.
 */
#include "core/model/gesture/GestureColors.h"

#include <gtest/gtest.h>

namespace tk::qel::core {
namespace {

TEST(GestureColorsTest, ThePaletteHoldsElevenColoursInOrder) {
    const std::array<std::string, 11> expected{
        "ff4fc3f7", "ffff7043", "ff81c784", "ffba68c8", "ffffd54f", "ffe57373",
        "ff4db6ac", "fff06292", "ff9575cd", "ffdce775", "ffa1887f",
    };
    EXPECT_EQ(defaultGestureColors(), expected);
}

TEST(GestureColorsTest, OnlyTheUnassignedColourIsShownInThePaletteColourOfTheKey) {
    const auto& palette = defaultGestureColors();
    EXPECT_EQ(gestureDisplayColor("ff9e9e9e", 69), "ffba68c8");
    EXPECT_EQ(gestureDisplayColor("ff9e9e9e", 0), palette[0]);
    EXPECT_EQ(gestureDisplayColor("ff9e9e9e", 11), palette[0]);
    // The remainder has to be brought into 0 to 10 for negative keys, since -1 % 11 is -1 in C++
    // and would index before the palette.
    EXPECT_EQ(gestureDisplayColor("ff9e9e9e", -1), palette[10]);
    EXPECT_EQ(gestureDisplayColor("ff9e9e9e", -11), palette[0]);
    EXPECT_EQ(gestureDisplayColor("ff123456", 69), "ff123456");
    // Colours are compared as exact text, so the same digits in capitals count as assigned.
    EXPECT_EQ(gestureDisplayColor("FF9E9E9E", 69), "FF9E9E9E");
    EXPECT_EQ(gestureDisplayColor("", 69), "");
}

TEST(GestureColorsTest, TheContrastiveColourIsTheLeastUsedPaletteEntryLowestFirst) {
    const auto& p = defaultGestureColors();
    std::vector<std::string> allOnce(p.begin(), p.end());
    std::vector<std::string> allOnceButFive;
    for (std::size_t i = 0; i < p.size(); ++i)
        if (i != 5)
            allOnceButFive.push_back(p[i]);
    // Colours outside the palette are not counted, and ties go to the lowest index, so a palette
    // used once throughout starts again at entry 0.
    const std::pair<std::vector<std::string>, std::string> cases[] = {
        {{}, p[0]},      {{p[0], p[1], p[2]}, p[3]},
        {{p[1]}, p[0]},  {{p[0], p[0], "ff000000", "ff9e9e9e"}, p[1]},
        {allOnce, p[0]}, {allOnceButFive, p[5]},
    };
    for (const auto& [colors, expected] : cases)
        EXPECT_EQ(contrastiveGestureColor(colors), expected);
}

} // namespace
} // namespace tk::qel::core
