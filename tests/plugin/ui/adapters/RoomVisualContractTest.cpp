// The room's size in the 3D view, run over the fake the presenter tests use
// and over the real adapter on the observe scene (no OpenGL context is made
// without a display): each side shows the last length set for it and no
// other.
#include <gtest/gtest.h>

#include <array>
#include <limits>
#include <vector>

#include "core/factory/Factory.h"
#include "plugin/ui/observe/OpenGLComponent.h"
#include "plugin/ui/observe/RoomVisualAdapter.h"
#include "support/views/FakeRoomVisual.h"
#include "support/views/ViewContract.h"

namespace tk::qel {
namespace {

using Dimension = test::RoomVisualCall::Dimension;
// Width, height, depth in metres.
using Sides = std::array<float, 3>;

std::size_t indexOf(Dimension d) {
    return static_cast<std::size_t>(d);
}

// Each harness gives the view (view()) and the three sides it shows
// (shown()).
struct FakeRoomVisualHarness {
    test::FakeRoomVisual fake;
    core::IRoomVisual& view() { return fake; }
    // A side never set reads as NaN.
    Sides shown() const {
        Sides sides;
        sides.fill(std::numeric_limits<float>::quiet_NaN());
        for (const auto& call : fake.state()->calls)
            sides[indexOf(call.dimension)] = call.metres;
        return sides;
    }
};

struct RoomVisualAdapterHarness {
    core::Factory factory;
    OpenGLComponent scene{factory};
    RoomVisualAdapter adapter{scene};
    core::IRoomVisual& view() { return adapter; }
    Sides shown() const {
        return {scene.getRoomWidth(), scene.getRoomHeight(), scene.getRoomDepth()};
    }
};

template <typename Harness>
using RoomVisualContract = test::ViewContract<Harness>;
using RoomVisualHarnesses = ::testing::Types<FakeRoomVisualHarness, RoomVisualAdapterHarness>;
TYPED_TEST_SUITE(RoomVisualContract, RoomVisualHarnesses);

TYPED_TEST(RoomVisualContract, EachSideShowsTheLastLengthSetForItAndLeavesTheOthers) {
    struct Step {
        Dimension side;
        float metres;
        Sides expected;
    };
    // Every side set first, as the presenters do when they start; 12 m is
    // also the scene's own starting length.
    auto& view = this->h.view();
    view.setWidth(12.0f);
    view.setHeight(2.5f);
    view.setDepth(20.0f);
    EXPECT_EQ(this->h.shown(), (Sides{12.0f, 2.5f, 20.0f}));
    const std::vector<Step> steps{
        {Dimension::Height, 2.5f, {12.0f, 2.5f, 20.0f}},
        {Dimension::Width, 3.25f, {3.25f, 2.5f, 20.0f}},
        {Dimension::Depth, 0.5f, {3.25f, 2.5f, 0.5f}},
        {Dimension::Width, 12.0f, {12.0f, 2.5f, 0.5f}},
    };
    for (std::size_t i = 0; i < steps.size(); ++i) {
        SCOPED_TRACE(i);
        const auto& step = steps[i];
        switch (step.side) {
        case Dimension::Width:
            view.setWidth(step.metres);
            break;
        case Dimension::Height:
            view.setHeight(step.metres);
            break;
        case Dimension::Depth:
            view.setDepth(step.metres);
            break;
        }
        EXPECT_EQ(this->h.shown(), step.expected);
    }
}

} // namespace
} // namespace tk::qel
