// The host's state call (getStateInformation), which hosts make on their own
// autosave: it names the open room and writes room.json only when the room
// changed since room.json last held it.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include <sys/stat.h>

#include <juce_gui_basics/juce_gui_basics.h>

#include "core/model/gesture/Gesture.h"
#include "plugin/PluginProcessor.h"
#include "support/plugin/TestFolders.h"
#include "support/storage/DenseRoom.h"

namespace tk::qel {
namespace {

constexpr const char* kStateCallRoom = "8d3c1e2f-4a5b-4c6d-8e7f-9a0b1c2d3e4f";

class HostStateCall : public ::testing::Test {
protected:
    juce::File roomJson() const {
        return folders.root().getChildFile(kStateCallRoom).getChildFile("room.json");
    }

    void open(const std::string& text) {
        ASSERT_TRUE(roomJson().getParentDirectory().createDirectory());
        ASSERT_TRUE(roomJson().replaceWithText(juce::String::fromUTF8(text.c_str())));
        processor->setStateInformation(kStateCallRoom,
                                       static_cast<int>(std::string(kStateCallRoom).size()));
        ASSERT_EQ(processor->room.getUuidValue().get(), std::optional<std::string>(kStateCallRoom));
    }

    // The state the host gets.
    std::string stateCall() {
        juce::MemoryBlock block;
        processor->getStateInformation(block);
        return block.toString().toStdString();
    }

    // Which file room.json is: a write puts a new file in its place.
    ino_t identity() const {
        struct stat status {};
        return ::stat(roomJson().getFullPathName().toRawUTF8(), &status) == 0 ? status.st_ino : 0;
    }

    juce::ScopedJuceInitialiser_GUI gui;
    test::TestFolders folders;
    std::unique_ptr<PluginProcessor> processor = std::make_unique<PluginProcessor>();
};

// A large room, as hosts met it: the state call answers without writing
// until an edit, then writes once, then not again.
TEST_F(HostStateCall, WritesRoomJsonOnlyAfterAChange) {
    open(test::denseRoomJson(20000));
    const ino_t opened = identity();
    EXPECT_EQ(stateCall(), kStateCallRoom);
    EXPECT_EQ(stateCall(), kStateCallRoom);
    EXPECT_EQ(identity(), opened) << "an unchanged room is not written";

    processor->room.getGesture(0).getMixer().getSendValue().set(-12.0f);
    EXPECT_EQ(stateCall(), kStateCallRoom);
    const ino_t edited = identity();
    EXPECT_NE(edited, opened);
    EXPECT_TRUE(roomJson().loadFileAsString().contains("\"send\": -12.0"));
    EXPECT_EQ(stateCall(), kStateCallRoom);
    EXPECT_EQ(identity(), edited);
}

// A room.json read only with repairs is not what the room holds: the first
// state call writes it (after keeping the original aside).
TEST_F(HostStateCall, ARoomReadWithRepairsIsWrittenByTheFirstCall) {
    open("{\"name\": \"Hall\", \"future\": 1}");
    const ino_t opened = identity();
    EXPECT_EQ(stateCall(), kStateCallRoom);
    EXPECT_NE(identity(), opened);
    EXPECT_TRUE(roomJson().getSiblingFile("room.json.bak").existsAsFile());
    const ino_t written = identity();
    EXPECT_EQ(stateCall(), kStateCallRoom);
    EXPECT_EQ(identity(), written);
}

} // namespace
} // namespace tk::qel
