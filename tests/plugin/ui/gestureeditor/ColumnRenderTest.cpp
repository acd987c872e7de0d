// The column over the real plug-in core (model, room store in a temporary
// XDG_DATA_HOME, render queue, engine's editor player): a node dragged in the
// top view reaches the model on release, the gesture's render is renamed and
// queued, and once rendered the new file replaces the old one on disk; the
// state save then writes the moved node into room.json.
#include <gtest/gtest.h>

#include <chrono>
#include <set>
#include <string>

#include "core/rendering/RenderState.h"
#include "plugin/ui/gestureeditor/EditorComponent.h"
#include "support/plugin/ProcessorWithRoom.h"
#include "support/uicore/SyntheticMouse.h"

namespace tk::qel {
namespace {

using uicore::testing::SyntheticMouse;

TEST(ColumnRender, ADraggedNodeIsRenderedUnderItsNewNameAndTheOldRenderIsRemoved) {
    test::ProcessorWithRoom core;
    ASSERT_TRUE(core.start()) << "the first render is stored";
    auto columnOwner = core.buildColumn();
    auto& column = *columnOwner;
    column.setSize(300, 600);
    auto& top = column.getTopView();
    const auto before = core.gesture().getTrajectoryValue().get();
    ASSERT_EQ(core.renderName(), core.room.firstRender);

    SyntheticMouse mouse(top);
    const auto start = top.toPixel(before[0].position);
    const auto end = start + juce::Point<float>(-50.0f, 70.0f);
    mouse.press(start.x, start.y);
    mouse.drag(start.x - 25.0f, start.y + 35.0f);
    mouse.drag(end.x, end.y);
    EXPECT_EQ(core.gesture().getTrajectoryValue().get(), before);
    EXPECT_EQ(core.renderName(), core.room.firstRender);
    mouse.release(end.x, end.y);

    const auto moved = core.gesture().getTrajectoryValue().get();
    ASSERT_EQ(moved.size(), 1u);
    EXPECT_NE(moved[0].position, before[0].position);
    const auto newName = core.renderName();
    EXPECT_NE(newName, core.room.firstRender) << "the render's name follows the path";
    EXPECT_EQ(core.processor->renderStates.get(&core.gesture()), core::RenderState::Queued);

    EXPECT_TRUE(core.onlyCurrentRenderStored())
        << "the new render is stored and the old one is gone";
    const auto position = core.savedFirstNodePosition();
    EXPECT_NEAR(static_cast<float>(position["x"]), moved[0].position.x, 1e-6f);
    EXPECT_NEAR(static_cast<float>(position["z"]), moved[0].position.z, 1e-6f);
}

} // namespace
} // namespace tk::qel
