// A room's own folders (samples, dry, binauralized) replaced by symbolic
// links to folders elsewhere: opening the room, its render sweep and its
// writes never reach through them. And a room folder reached through a link
// from a second data folder: it is the same room, held by one instance.
#include <gtest/gtest.h>

#include <string>

#include <unistd.h>

#include "core/model/gesture/Gesture.h"
#include "plugin/PluginProcessor.h"
#include "plugin/platform/storage/AppDataDirectoryAdapter.h"
#include "support/Patience.h"
#include "support/plugin/LockHelperProcess.h"
#include "support/plugin/PreparedRoom.h"
#include "support/plugin/ProcessorWithRoom.h"
#include "support/plugin/TestFolders.h"

namespace tk::qel {
namespace {

class RoomFolderLinks : public ::testing::Test {
protected:
    // `name` of the room becomes a link to a folder outside the store that
    // holds one file, `planted.wav`; the outside folder.
    juce::File linkOut(const test::PreparedRoom& room, const char* name) const {
        const auto outside = folders.folder().getChildFile(juce::String("outside-") + name);
        EXPECT_TRUE(outside.createDirectory());
        EXPECT_TRUE(outside.getChildFile("planted.wav").replaceWithText("not ours"));
        const auto link = room.folder.getChildFile(name);
        EXPECT_TRUE(link.deleteRecursively(false));
        EXPECT_EQ(
            ::symlink(outside.getFullPathName().toRawUTF8(), link.getFullPathName().toRawUTF8()),
            0);
        return outside;
    }

    juce::ScopedJuceInitialiser_GUI gui;
    test::TestFolders folders;
};

// The sweep of stale renders deleted a file in the target of a linked
// binauralized folder and wrote renders there.
TEST_F(RoomFolderLinks, OpeningARoomNeverDeletesOrWritesThroughALinkedFolder) {
    test::PreparedRoom prepared(folders.root(), 1);
    ASSERT_TRUE(prepared.ok);
    const auto outside = linkOut(prepared, "binauralized");
    {
        PluginProcessor processor;
        processor.setStateInformation(prepared.uuid.data(), static_cast<int>(prepared.uuid.size()));
        EXPECT_EQ(processor.room.getUuidValue().get(), prepared.uuid);
    }
    EXPECT_EQ(outside.getChildFile("planted.wav").loadFileAsString(), "not ours");
    EXPECT_EQ(outside.getNumberOfChildFiles(juce::File::findFilesAndDirectories), 1);
    EXPECT_FALSE(prepared.renders().isSymbolicLink());
}

TEST_F(RoomFolderLinks, TheAdapterReplacesALinkedRoomFolderWithARealOne) {
    using PathGetter =
        std::string (AppDataDirectoryAdapter::*)(const std::string&, const std::string&);
    using Deleter = bool (AppDataDirectoryAdapter::*)(const std::string&, const std::string&);
    struct Case {
        const char* name;
        PathGetter path;
        Deleter remove;
    };
    const Case cases[] = {
        {"samples", &AppDataDirectoryAdapter::getSampleFilePath,
         &AppDataDirectoryAdapter::deleteSampleFile},
        {"dry", &AppDataDirectoryAdapter::getDryFilePath, &AppDataDirectoryAdapter::deleteDryFile},
        {"binauralized", &AppDataDirectoryAdapter::getBinauralizedFilePath,
         &AppDataDirectoryAdapter::deleteBinauralizedFile}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        test::PreparedRoom prepared(folders.root(), 1);
        const auto outside = linkOut(prepared, c.name);
        AppDataDirectoryAdapter adapter;
        EXPECT_TRUE(adapter.listBinauralizedFiles(prepared.uuid).empty() ||
                    std::string(c.name) != "binauralized");
        (void)(adapter.*c.remove)(prepared.uuid, "planted.wav"); // nothing there any more
        const juce::File folder = prepared.folder.getChildFile(c.name);
        const juce::File made(juce::String((adapter.*c.path)(prepared.uuid, "new.wav")));
        EXPECT_EQ(made.getParentDirectory(), folder);
        EXPECT_TRUE(folder.isDirectory());
        EXPECT_FALSE(folder.isSymbolicLink());
        EXPECT_EQ(outside.getChildFile("planted.wav").loadFileAsString(), "not ours");
    }
}

// Held by two instances at once through a link from a second data folder,
// one deleted a gesture (its sample went) and the other's later save brought
// the gesture back naming the deleted sample.
TEST_F(RoomFolderLinks, ARoomReachedThroughALinkIsInUseWhileAnotherProcessHoldsIt) {
    test::PreparedRoom prepared(folders.root(), 1);
    ASSERT_TRUE(prepared.ok);
    const std::string saved =
        prepared.folder.getChildFile("room.json").loadFileAsString().toStdString();
    // Another process has the room open from the data folder that holds it.
    test::LockHelperProcess holder(prepared.uuid);
    ASSERT_EQ(holder.firstLine, "held");

    const juce::File otherData = folders.folder().getChildFile("second-data");
    const juce::File otherStore = otherData.getChildFile("Talvik").getChildFile("QEL");
    ASSERT_TRUE(otherStore.createDirectory());
    ASSERT_EQ(::symlink(test::TestFolders::path(prepared.folder).c_str(),
                        test::TestFolders::path(otherStore.getChildFile(prepared.uuid)).c_str()),
              0);
    const test::ScopedEnvironmentVariable data("XDG_DATA_HOME", test::TestFolders::path(otherData));
    PluginProcessor processor;
    processor.setStateInformation(prepared.uuid.data(), static_cast<int>(prepared.uuid.size()));
    ASSERT_EQ(processor.room.getUuidValue().get(), prepared.uuid);
    EXPECT_TRUE(processor.appState.getRoomInUseValue().get());

    processor.room.removeGesture(0);
    juce::MemoryBlock state;
    processor.getStateInformation(state);
    EXPECT_EQ(prepared.folder.getChildFile("room.json").loadFileAsString().toStdString(), saved)
        << "a room another process holds is never written";
    EXPECT_EQ(prepared.fileNamesIn(prepared.folder.getChildFile("samples")).size(), 1u);

    // Once the other process lets go, this one takes the room over.
    ASSERT_EQ(holder.finish(), "released");
    EXPECT_TRUE(
        test::runUntil([&processor] { return !processor.appState.getRoomInUseValue().get(); },
                       test::kBackgroundPatience));
}

} // namespace
} // namespace tk::qel
