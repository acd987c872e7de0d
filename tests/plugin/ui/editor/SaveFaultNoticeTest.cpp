// The save fault as the editor window tells it, over a real processor whose
// autosave meets a read-only room.json: the notice and the status line name
// the cause and say that QEL tries again by itself, and both clear by
// themselves once a retry has written the room.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include <sys/stat.h>

#include "plugin/PluginProcessor.h"
#include "plugin/ui/editor/PluginEditor.h"
#include "support/Patience.h"
#include "support/plugin/EditorWindow.h"
#include "support/plugin/ProcessorWithRoom.h"
#include "support/plugin/TestFolders.h"

namespace tk::qel {
namespace {

// A read-only room.json was told as "the disk may be full, or the file or
// its folder read-only", the notice promised a save "after your next
// change" although QEL retries by itself, and it stayed up after the retry
// had saved the room.
TEST(SaveFaultNotice, AReadOnlyRoomJsonIsToldByItsCauseAndTheNoticeGoesOnceARetrySaved) {
    const test::TestFolders folders;
    const std::string uuid = "3f2504e0-4f89-41d3-9a0c-0305e82c3301";
    const juce::File roomJson = folders.root().getChildFile(uuid).getChildFile("room.json");
    ASSERT_TRUE(roomJson.getParentDirectory().createDirectory());
    ASSERT_TRUE(roomJson.replaceWithText("{\"name\": \"Hall\"}"));
    PluginProcessor processor;
    processor.setStateInformation(uuid.data(), static_cast<int>(uuid.size()));
    ASSERT_EQ(processor.room.getNameValue().get(), "Hall");
    const auto editor = test::openEditor(processor);
    ASSERT_NE(editor, nullptr);
    ConfirmationComponent& notice = editor->confirmation();
    juce::Label& status = editor->header().statusLabel();

    ASSERT_EQ(::chmod(roomJson.getFullPathName().toRawUTF8(), 0444), 0);
    processor.room.getNameValue().set("Edited");
    ASSERT_TRUE(
        test::runUntil([&notice] { return notice.isVisible(); }, test::kBackgroundPatience));
    EXPECT_EQ(notice.titleLabel().getText(), "ROOM NOT SAVED");
    const std::string told = notice.messageLabel().getText().toStdString();
    EXPECT_EQ(told, "Room \"Edited\" was not saved: its room.json is read-only. Its last saved "
                    "state stays on disk and your edits stay open here; QEL tries again by itself "
                    "every few seconds.");
    EXPECT_EQ(status.getText().toStdString(), told);

    // The user makes the file writable and touches nothing else.
    ASSERT_EQ(::chmod(roomJson.getFullPathName().toRawUTF8(), 0644), 0);
    EXPECT_TRUE(
        test::runUntil([&notice] { return !notice.isVisible(); }, test::kBackgroundPatience));
    EXPECT_NE(roomJson.loadFileAsString().indexOf("Edited"), -1);
    EXPECT_EQ(status.getText().toStdString().rfind("Edit - Room: Edited", 0), 0u)
        << status.getText();
}

} // namespace
} // namespace tk::qel
