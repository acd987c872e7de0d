/*
 * Checks which caption slots the cache wants drawn again, given the current gestures and the
 * display scale. Each query also remembers what it was given, so the same query straight after it
 * returns nothing, and the order of calls within a test matters. Slots are compared by index, not
 * by gesture.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/factory/ISceneFactory.h"
#include "core/scene/ICaptionCache.h"

namespace tk::qel::core {
namespace {

using Slots = std::vector<std::size_t>;

VisualizedGesture named(std::string name, std::string colour) {
    VisualizedGesture g;
    g.name = std::move(name);
    g.colour = std::move(colour);
    return g;
}

class CaptionCacheTest : public ::testing::Test {
protected:
    std::unique_ptr<ICaptionCache> cache = sceneFactory().createCaptionCache();
    std::vector<VisualizedGesture> gestures{
        named("Bee", "ffff0000"), named("Helicopter", "ff00ff00"), named("Waves", "ff0000ff")};
};

TEST_F(CaptionCacheTest, ReportsEverySlotFirstAndThenOnlyWhatChanged) {
    // Nothing has been remembered yet, so all three slots are due; this call stores them, which
    // makes the next one empty.
    EXPECT_EQ(cache->whichNeedRasterizing(gestures, 1.0f), (Slots{0, 1, 2}));
    EXPECT_EQ(cache->whichNeedRasterizing(gestures, 1.0f), Slots{});

    gestures[1].name = "Chopper";
    EXPECT_EQ(cache->whichNeedRasterizing(gestures, 1.0f), Slots{1});
    // Only the last hex digit differs, so even the smallest step in one colour channel counts as a
    // change.
    gestures[2].colour = "ff0000fe";
    EXPECT_EQ(cache->whichNeedRasterizing(gestures, 1.0f), Slots{2});
    // The same colour written differently is no change.
    gestures[0].colour = "#FFFF0000";
    EXPECT_EQ(cache->whichNeedRasterizing(gestures, 1.0f), Slots{});
    // Moving sources keep their captions.
    gestures[0].position = {1.0f, 2.0f, 3.0f};
    gestures[0].level = 0.5f;
    EXPECT_EQ(cache->whichNeedRasterizing(gestures, 1.0f), Slots{});
}

TEST_F(CaptionCacheTest, ReportsEverySlotAfterADisplayScaleChangeAndAfterClear) {
    cache->whichNeedRasterizing(gestures, 1.0f);
    EXPECT_EQ(cache->whichNeedRasterizing(gestures, 2.0f), (Slots{0, 1, 2}));
    cache->clear();
    // The scale is still 2.0 here, so the full list can only come from clear().
    EXPECT_EQ(cache->whichNeedRasterizing(gestures, 2.0f), (Slots{0, 1, 2}));
}

TEST_F(CaptionCacheTest, FollowsTheNumberOfGesturesAndForgetsDroppedSlots) {
    cache->whichNeedRasterizing(gestures, 1.0f);
    gestures.pop_back();
    EXPECT_EQ(cache->whichNeedRasterizing(gestures, 1.0f), Slots{});
    gestures.push_back(named("Waves", "ff0000ff"));
    // The caption equals the one dropped from slot 2, yet it is due again, because a slot is
    // forgotten once the list gets shorter.
    EXPECT_EQ(cache->whichNeedRasterizing(gestures, 1.0f), Slots{2});
    // A gesture that leaves shifts the ones after it into earlier slots.
    gestures.erase(gestures.begin());
    // Helicopter moves to slot 0, where Bee was, and Waves to slot 1, where Helicopter was, so
    // both differ from what those slots remember.
    EXPECT_EQ(cache->whichNeedRasterizing(gestures, 1.0f), (Slots{0, 1}));
    EXPECT_EQ(cache->whichNeedRasterizing({}, 1.0f), Slots{});
}

} // namespace
} // namespace tk::qel::core
