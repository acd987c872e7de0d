// The column over the real plug-in core (model, room store in a temporary
// XDG_DATA_HOME, render queue, engine's editor player): a node dragged in the
// top view reaches the model on release, the gesture's render is renamed and
// queued, and once rendered the new file replaces the old one on disk; the
// state save then writes the moved node into room.json.
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <string>

#include "core/model/Gesture.h"
#include "core/rendering/RenderState.h"
#include "plugin/PluginProcessor.h"
#include "plugin/ui/gestureeditor/EditorComponent.h"
#include "support/plugin/PreparedRoom.h"
#include "support/plugin/TestFolders.h"
#include "support/uicore/SyntheticMouse.h"

namespace tk::qel {
namespace {

using uicore::testing::SyntheticMouse;

// Runs the message loop until `done` holds or a generous deadline passes.
bool waitFor(const std::function<bool()>& done, std::chrono::seconds deadline) {
    const auto began = std::chrono::steady_clock::now();
    while (!done()) {
        if (std::chrono::steady_clock::now() - began > deadline)
            return false;
        juce::MessageManager::getInstance()->runDispatchLoopUntil(20);
    }
    return true;
}

class ColumnRenderTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(room.ok);
        processor->prepareToPlay(48000.0, 512);
        processor->setStateInformation(room.uuid.data(), static_cast<int>(room.uuid.size()));
        ASSERT_EQ(processor->room.getNumGesture(), 1u);
        ASSERT_TRUE(waitFor(
            [&] {
                return test::PreparedRoom::fileNamesIn(room.renders()) ==
                       std::set<std::string>{room.firstRender};
            },
            std::chrono::seconds(120)))
            << "the first render is stored";
    }

    std::string renderName() {
        return room.names.makeBinauralizedFileName(gesture(), processor->room);
    }
    core::Gesture& gesture() { return processor->room.getGesture(0); }

    test::TestFolders folders;
    test::PreparedRoom room{folders.root(), 1};
    std::unique_ptr<PluginProcessor> processor = std::make_unique<PluginProcessor>();
};

TEST_F(ColumnRenderTest, ADraggedNodeIsRenderedUnderItsNewNameAndTheOldRenderIsRemoved) {
    EditorComponent column(gesture(), processor->room,
                           editorPlayerOf(processor->mixer.getEngine().getEditorPlayer()),
                           processor->mixer.getClipRetirement(), processor->renderStates,
                           processor->appState.getSubEditorTabValue());
    column.setSize(300, 600);
    auto& top = column.getTopView();
    const auto before = gesture().getTrajectoryValue().get();
    ASSERT_EQ(renderName(), room.firstRender);

    SyntheticMouse mouse(top);
    const auto start = top.toPixel(before[0].position);
    const auto end = start + juce::Point<float>(-50.0f, 70.0f);
    mouse.press(start.x, start.y);
    mouse.drag(start.x - 25.0f, start.y + 35.0f);
    mouse.drag(end.x, end.y);
    EXPECT_EQ(gesture().getTrajectoryValue().get(), before);
    EXPECT_EQ(renderName(), room.firstRender);
    mouse.release(end.x, end.y);

    const auto moved = gesture().getTrajectoryValue().get();
    ASSERT_EQ(moved.size(), 1u);
    EXPECT_NE(moved[0].position, before[0].position);
    const auto newName = renderName();
    EXPECT_NE(newName, room.firstRender) << "the render's name follows the path";
    EXPECT_EQ(processor->renderStates.get(&gesture()), core::RenderState::Queued);

    EXPECT_TRUE(waitFor(
        [&] {
            return test::PreparedRoom::fileNamesIn(room.renders()) ==
                   std::set<std::string>{newName};
        },
        std::chrono::seconds(120)))
        << "the new render is stored and the old one is gone";

    juce::MemoryBlock state;
    processor->getStateInformation(state);
    EXPECT_EQ(state.toString().toStdString(), room.uuid);
    const auto json = juce::JSON::parse(room.folder.getChildFile("room.json"));
    const auto position = json["gestures"][0]["trajectory"][0]["position"];
    EXPECT_NEAR(static_cast<float>(position["x"]), moved[0].position.x, 1e-6f);
    EXPECT_NEAR(static_cast<float>(position["z"]), moved[0].position.z, 1e-6f);
}

} // namespace
} // namespace tk::qel
