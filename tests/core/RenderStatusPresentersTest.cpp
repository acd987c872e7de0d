/*
 * Drives presenters with real models and fake views, then reads back what the views recorded. The
 * gesture tests fill the room, call build() and change the room or the states; the view keeps one
 * list per update, so both the content and the number of updates can be checked. The percentage
 * and bar tests hand their views over to the presenter, and keep a state object taken from the
 * view beforehand to read the results.
 */
#include <gtest/gtest.h>

#include <limits>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "core/Factory.h"
#include "core/GestureRenderStates.h"
#include "core/IPresenter.h"
#include "core/Room.h"
#include "core/Value.h"
#include "support/FakeGestureRenderStates.h"
#include "support/FakeJsonSerializer.h"
#include "support/FakeLabel.h"
#include "support/FakeProgressBar.h"

namespace tk::qel::core {
namespace {

using States = std::vector<RenderState>;

class GestureRenderStatePresenterTest : public ::testing::Test {
protected:
    void build() { presenter = Factory().createGestureRenderStatePresenter(view, room, states); }
    const std::vector<States>& shown() const { return view.state()->stateLists; }

    // The presenter is declared last so that it is destroyed first, while the room, states and
    // view it was built with still exist.
    Room room{std::make_unique<test::FakeJsonSerializer>()};
    GestureRenderStates states;
    test::FakeGestureRenderStates view;
    std::unique_ptr<IPresenter> presenter;
};

TEST_F(GestureRenderStatePresenterTest, ARoomWithoutGesturesShowsAnEmptyList)
{
    build();
    // One recorded list with nothing in it: building shows the empty room once, which differs from
    // showing nothing at all.
    EXPECT_EQ(shown(), std::vector<States>{States{}});
}

TEST_F(GestureRenderStatePresenterTest, EachGestureShowsItsStateInListOrderAsStatesAndTheListChange)
{
    room.addGesture("A", 60);
    room.addGesture("B", 61);
    room.addGesture("C", 62);
    states.set(&room.getGesture(2), RenderState::Rendering);
    build();
    EXPECT_EQ(shown().back(), (States{RenderState::Idle, RenderState::Idle, RenderState::Rendering}));

    states.set(&room.getGesture(0), RenderState::Queued);
    EXPECT_EQ(shown().back(), (States{RenderState::Queued, RenderState::Idle, RenderState::Rendering}));
    states.set(&room.getGesture(2), RenderState::AwaitingPlayerStop);
    EXPECT_EQ(shown().back(), (States{RenderState::Queued, RenderState::Idle, RenderState::AwaitingPlayerStop}));

    // Removing B moves C from index 1 + 1 to index 1. Its state was set through the gesture's
    // address and still follows it, so the list closes up without C falling back to Idle.
    room.removeGesture(1);
    EXPECT_EQ(shown().back(), (States{RenderState::Queued, RenderState::AwaitingPlayerStop}));
    // One list from build(), two from the state changes after it and one from the removal. What
    // happened before build() adds no list.
    EXPECT_EQ(shown().size(), 4u);
}

TEST_F(GestureRenderStatePresenterTest, ADestroyedPresenterHearsNeitherTheRoomNorTheStates)
{
    room.addGesture("A", 60);
    build();
    presenter.reset();
    states.set(&room.getGesture(0), RenderState::Queued);
    room.addGesture("B", 61);
    room.removeGesture(0);
    EXPECT_EQ(shown().size(), 1u);
}

TEST(PercentLabelPresenterTest, TheProgressReadsAsAWholePercentageRoundedHalfAwayFromZero)
{
    struct Case {
        float ratio;
        const char* text;
    };
    // The halves fix the rounding: 0.005 reads as 1% and 0.995 as 100%, while 0.004 and 0.994
    // round down. Ratios beyond either end are held at 0% or 100%, and a NaN reads as 0%.
    const Case cases[] = {
        {0.0f, "0%"},
        {0.004f, "0%"},
        {0.005f, "1%"},
        {0.5f, "50%"},
        {0.994f, "99%"},
        {0.995f, "100%"},
        {1.0f, "100%"},
        {1.7f, "100%"},
        {-0.3f, "0%"},
        {std::numeric_limits<float>::quiet_NaN(), "0%"},
    };
    for (const Case& c : cases) {
        Value<float> progress(c.ratio);
        auto view = std::make_unique<test::FakeLabel>();
        // The state has to be fetched before the move below, which leaves the local view pointer
        // null.
        auto label = view->state();
        auto presenter = Factory().createPercentLabelPresenter(std::move(view), progress);
        EXPECT_EQ(label->texts, std::vector<std::string>{c.text}) << c.ratio;
    }
}

// The render panel: a percentage and a bar over the queue's block progress.
TEST(RenderPanelPresentersTest, PercentageAndBarFollowTheProgressUntilTheirPresentersAreDestroyed)
{
    Value<float> progress(0.0f);
    auto labelView = std::make_unique<test::FakeLabel>();
    auto barView = std::make_unique<test::FakeProgressBar>();
    auto label = labelView->state();
    auto bar = barView->state();
    const Factory factory;
    auto percent = factory.createPercentLabelPresenter(std::move(labelView), progress);
    auto meter = factory.createRenderProgressPresenter(std::move(barView), progress);
    progress.set(0.25f);
    // A ratio above 1 separates the two presenters: the label stops at 100%, but the bar is given
    // 1.5 unchanged.
    progress.set(1.5f);
    percent.reset();
    meter.reset();
    progress.set(0.75f);
    EXPECT_EQ(label->texts, (std::vector<std::string>{"0%", "25%", "100%"}));
    EXPECT_EQ(bar->progresses, (std::vector<float>{0.0f, 0.25f, 1.5f}));
    EXPECT_TRUE(label->destroyed);
    EXPECT_TRUE(bar->destroyed);
}

} // namespace
} // namespace tk::qel::core
