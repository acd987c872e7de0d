/*
 * Checks how a free key is found for a gesture and how keys in use are looked up, filtered and
 * counted. The finder comes from the model factory and takes the list of keys as an argument on
 * each call, one entry per gesture, so an index means a position in that list. Keys run from 0 to
 * 127; values outside may occur in the list but take up no key.
 */
#include "core/factory/IModelFactory.h"
#include "core/model/gesture/IGestureKeyFinder.h"

#include <gtest/gtest.h>

#include <numeric>

namespace tk::qel::core {
namespace {

class GestureKeyFinderTest : public ::testing::Test {
protected:
    std::unique_ptr<IGestureKeyFinder> finder = modelFactory().createGestureKeyFinder();
};

TEST_F(GestureKeyFinderTest, ClosestUnusedKeyFillsKeysOutwardFrom69AndThenDownToZero) {
    // The spelled-out order: 69, then 69-d and 69+d for d = 1..58 (up to
    // 127), then the remaining low keys 10..0.
    std::vector<int> expected{69};
    // At d = 58 the pair is 11 and 127, so the upward side is used up and 10 to 0 remain: 1 + 116
    // + 11 = 128 keys.
    for (int d = 1; d <= 58; ++d) {
        expected.push_back(69 - d);
        expected.push_back(69 + d);
    }
    for (int key = 10; key >= 0; --key)
        expected.push_back(key);
    ASSERT_EQ(expected.size(), 128u);

    std::vector<int> keys;
    for (int expectedKey : expected) {
        // Each answer is fed back as a used key, so the loop walks the whole search order until no
        // key is left.
        const auto key = finder->closestUnusedKey(keys);
        ASSERT_TRUE(key.has_value()) << keys.size();
        ASSERT_EQ(*key, expectedKey) << "after " << keys.size() << " keys";
        keys.push_back(*key);
    }
    EXPECT_FALSE(finder->closestUnusedKey(keys).has_value());
    EXPECT_FALSE(finder->isAnyKeyUnused(keys));
}

TEST_F(GestureKeyFinderTest, ClosestUnusedKeySpecialCases) {
    std::vector<int> allButZero(127);
    std::iota(allButZero.begin(), allButZero.end(), 1);
    // Below wins over above at equal distance: with 69 taken the answer is 68, and only then 70.
    // The three out-of-range values block nothing.
    const std::pair<std::vector<int>, std::optional<int>> cases[] = {
        {{}, 69}, {{69}, 68}, {{69, 68}, 70}, {{68}, 69}, {allButZero, 0}, {{-1, 128, 500}, 69},
    };
    for (const auto& [keys, expected] : cases)
        EXPECT_EQ(finder->closestUnusedKey(keys), expected);
}

TEST_F(GestureKeyFinderTest, UnavailableKeysAreEveryOtherGesturesKey) {
    // The gesture is left out by its position. Index 3 is past the end of three keys, so there all
    // of them are returned.
    EXPECT_EQ(finder->unavailableKeys({60, 61, 62}, 1), (std::vector<int>{60, 62}));
    EXPECT_EQ(finder->unavailableKeys({60, 61, 62}, 0), (std::vector<int>{61, 62}));
    EXPECT_EQ(finder->unavailableKeys({60, 61, 62}, 3), (std::vector<int>{60, 61, 62}));
    EXPECT_EQ(finder->unavailableKeys({}, 0), (std::vector<int>{}));
}

TEST_F(GestureKeyFinderTest, IndexForKeyFindsTheFirstGestureOnTheKey) {
    EXPECT_EQ(finder->indexForKey({60, 61, 61}, 61), std::optional<std::size_t>(1));
    EXPECT_EQ(finder->indexForKey({60, 61}, 62), std::nullopt);
    EXPECT_EQ(finder->indexForKey({}, 60), std::nullopt);
}

TEST_F(GestureKeyFinderTest, AKeyIsAssignableWhenValidAndNoOtherGestureHasIt) {
    struct Case {
        std::vector<int> keys;
        std::size_t index;
        int key;
        bool assignable;
    };
    const Case cases[] = {
        {{60, 61}, 0, 60, true},  // a gesture may keep its own key
        {{60, 61}, 0, 61, false}, // another gesture's key
        {{60, 61}, 0, 62, true},  // a free key
        {{60}, 0, 128, false},    // outside the MIDI range
        {{60}, 0, -1, false},     // outside the MIDI range
        {{}, 0, 0, true},         // no gestures at all
        {{}, 0, 127, true},       // the highest key
        {{60, 61}, 5, 61, false}, // an index outside the list excludes nothing
        {{60, 60}, 0, 60, false}, // the other gesture on the same key still counts
    };
    for (const auto& c : cases)
        EXPECT_EQ(finder->isKeyAssignable(c.keys, c.index, c.key), c.assignable)
            << "index " << c.index << " key " << c.key;
}

TEST_F(GestureKeyFinderTest, UsedKeyCountCountsDistinctValidKeys) {
    // The repeated 60 counts once and 200 not at all.
    EXPECT_EQ(finder->usedKeyCount({60, 60, 200}), 1u);
    EXPECT_EQ(finder->usedKeyCount({}), 0u);
    EXPECT_EQ(finder->usedKeyCount({0, 127, -1, 128}), 2u);
    EXPECT_TRUE(finder->isAnyKeyUnused({60, 60, 200}));
}

} // namespace
} // namespace tk::qel::core
