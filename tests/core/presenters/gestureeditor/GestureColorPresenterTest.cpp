/*
 * Checks which colour a gesture's playhead is given: the assigned one if there is one, otherwise a
 * palette colour picked by the key. The fixture builds the presenter over a real gesture, and the
 * tests then change its colour and key values and read the list of colours the fake view received.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "core/factory/IGestureEditorFactory.h"
#include "core/model/gesture/Gesture.h"
#include "core/model/gesture/GestureColors.h"
#include "core/values/IPresenter.h"
#include "support/views/FakeColorable.h"

namespace tk::qel::core {
namespace {

class GestureColorPresenterTest : public ::testing::Test {
protected:
    GestureColorPresenterTest() {
        auto view = std::make_unique<test::FakeColorable>();
        playhead = view->state();
        presenter = gestureEditorFactory().createGestureColorPresenter(
            std::move(view), gesture.getColorValue(), gesture.getKeyValue());
    }

    // Declared before the presenter, so the values it listens to outlive it.
    Gesture gesture{"Moth", 60};
    std::shared_ptr<test::FakeColorableState> playhead;
    std::unique_ptr<IPresenter> presenter;
};

TEST_F(GestureColorPresenterTest, AnUnassignedColourShowsThePaletteColourOfTheKeyAndFollowsTheKey) {
    const auto& palette = defaultGestureColors();
    gesture.getKeyValue().set(61);
    // The first entry comes from building the presenter. Key 60 picks palette entry 5 and key 61
    // entry 6, as the remainders by 11.
    EXPECT_EQ(playhead->colors, (std::vector<std::string>{palette[60 % 11], palette[61 % 11]}));
}

TEST_F(GestureColorPresenterTest,
       AnAssignedColourReplacesThePaletteColourAtOnceAndStaysWhenTheKeyChanges) {
    gesture.getColorValue().set("ff123456");
    gesture.getKeyValue().set(72);
    // Three entries: the palette colour at the start, the assigned one, and the same one again
    // after the key change.
    ASSERT_EQ(playhead->colors.size(), 3u);
    EXPECT_EQ(playhead->colors[1], "ff123456");
    EXPECT_EQ(playhead->colors[2], "ff123456");
}

TEST_F(GestureColorPresenterTest, ADestroyedPresenterFollowsNeitherValue) {
    presenter.reset();
    EXPECT_TRUE(playhead->destroyed);
    gesture.getColorValue().set("ff654321");
    gesture.getKeyValue().set(10);
    EXPECT_EQ(playhead->colors.size(), 1u);
}

} // namespace
} // namespace tk::qel::core
