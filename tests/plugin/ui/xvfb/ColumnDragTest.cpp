// The gesture editor column in a real window on Xvfb over the real plug-in
// core, dragged with real X input (xdotool): the top view takes the press,
// the model changes only on release, and the render of the moved path lands
// on disk while room.json, after a state save, holds the moved node.
#include <gtest/gtest.h>

#include <chrono>
#include <set>
#include <string>

#include "plugin/ui/gestureeditor/EditorComponent.h"
#include "support/Patience.h"
#include "support/plugin/ProcessorWithRoom.h"
#include "support/xvfb/OnScreen.h"
#include "support/xvfb/XdoTool.h"

namespace tk::qel {
namespace {

using test::xdotool;

juce::StringArray at(juce::Point<int> global) {
    return {"mousemove", juce::String(global.x), juce::String(global.y)};
}

TEST(ColumnDrag, ARealDragMovesTheNodeOnReleaseAndItsRenderReachesTheDisk) {
    ASSERT_NE(juce::SystemStats::getEnvironmentVariable("DISPLAY", {}), juce::String())
        << "this test runs under Xvfb";
    test::ProcessorWithRoom core;
    ASSERT_TRUE(core.start()) << "the first render is stored";
    auto columnOwner = core.buildColumn();
    auto& column = *columnOwner;
    column.setBounds(120, 80, 371, 571);
    column.addToDesktop(juce::ComponentPeer::windowIsTemporary);
    column.setVisible(true);
    // The press goes to the window once the server shows it.
    ASSERT_TRUE(test::runUntil([&] { return test::isOnScreen(column); }, test::kScreenPatience));

    auto& top = column.getTopView();
    const auto before = core.gesture().getTrajectoryValue().get();
    const auto start = top.localPointToGlobal(top.toPixel(before[0].position)).roundToInt();
    const auto end = start + juce::Point<int>(60, 80);
    auto down = at(start);
    down.addArray({"mousedown", "1"});
    down.addArray(at(start + juce::Point<int>(30, 40)));
    down.addArray(at(end));
    ASSERT_TRUE(xdotool(down));
    EXPECT_TRUE(test::runUntil([&] { return top.getNodes() != before; }, test::kScreenPatience))
        << "the view's copy follows the pointer";
    EXPECT_EQ(core.gesture().getTrajectoryValue().get(), before) << "not before the release";

    ASSERT_TRUE(xdotool({"mouseup", "1"}));
    ASSERT_TRUE(test::runUntil([&] { return core.gesture().getTrajectoryValue().get() != before; },
                               test::kScreenPatience));
    const auto moved = core.gesture().getTrajectoryValue().get();
    const auto expected =
        top.getViewport().toNormalized({static_cast<float>(top.getLocalPoint(nullptr, end).x),
                                        static_cast<float>(top.getLocalPoint(nullptr, end).y)});
    EXPECT_NEAR(moved[0].position.x, expected.x, 1e-3f);
    EXPECT_NEAR(moved[0].position.z, expected.z, 1e-3f);

    const auto newName = core.renderName();
    EXPECT_NE(newName, core.room.firstRender);
    EXPECT_TRUE(core.onlyCurrentRenderStored()) << "the moved path's render replaces the old one";
    const auto position = core.savedFirstNodePosition();
    EXPECT_NEAR(static_cast<float>(position["x"]), moved[0].position.x, 1e-6f);
    EXPECT_NEAR(static_cast<float>(position["z"]), moved[0].position.z, 1e-6f);
    column.removeFromDesktop();
}

} // namespace
} // namespace tk::qel
