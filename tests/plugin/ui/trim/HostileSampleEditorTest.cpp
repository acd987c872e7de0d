// The editor built over a room whose selected gesture's sample is a crafted
// AIFF: the trim overlay's waveform cache reads the sample while the editor
// is built, and the process once died there before its window showed.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "core/model/gesture/Gesture.h"
#include "plugin/PluginProcessor.h"
#include "plugin/ui/editor/PluginEditor.h"
#include "support/plugin/EditorWindow.h"
#include "support/plugin/HostileSoundFiles.h"
#include "support/plugin/PreparedRoom.h"
#include "support/plugin/TestFolders.h"

namespace tk::qel {
namespace {

// Swaps a prepared room's WAV for the crafted bytes, saves the room, then has a fresh processor
// load it and open an editor on it, once per crafted file. Reaching the end of the body is the
// main check, since a crash would take the test process down.
TEST(HostileSample, TheEditorOpensOverARoomWhoseSelectedSampleIsACraftedAiff) {
    for (const auto& bytes :
         {test::hostile::aiffFormatAfterAudio(), test::hostile::aiffEmptyCategory()}) {
        test::TestFolders folders;
        test::PreparedRoom prepared(folders.root(), 1);
        ASSERT_TRUE(prepared.ok);
        auto& gesture = prepared.room.getGesture(0);
        const std::string wavName = gesture.getSoundfileValue().get();
        // Replaces the last four characters, so "x.wav" becomes "x.aif"; the name must end in a
        // dot and three letters.
        const std::string aifName = wavName.substr(0, wavName.size() - 4) + ".aif";
        const auto samples = prepared.folder.getChildFile("samples");
        ASSERT_TRUE(samples.getChildFile(juce::String(wavName)).deleteFile());
        ASSERT_TRUE(samples.getChildFile(juce::String(aifName))
                        .replaceWithData(bytes.data(), bytes.size()));
        prepared.room.removeSample(wavName);
        prepared.room.addSample({"crafted.aif", 48000.0f, aifName, 1});
        gesture.getSoundfileValue().set(aifName);
        // The processor is given just the uuid, so the edits made in memory have to be on disk
        // before it loads the room.
        ASSERT_TRUE(
            prepared.folder.getChildFile("room.json").replaceWithText(prepared.room.toJson()));

        PluginProcessor processor;
        processor.setStateInformation(prepared.uuid.data(), static_cast<int>(prepared.uuid.size()));
        ASSERT_EQ(processor.room.getNumGesture(), 1u);
        // Selected before the editor exists, so the overlay has this sample to read while it is
        // built.
        processor.room.getSelectedGestureIndexValue().set(std::size_t{0});
        auto editor = test::openEditor(processor);
        ASSERT_NE(editor, nullptr);
        EXPECT_EQ(processor.room.getGesture(0).getSoundfileValue().get(), aifName);
        // The gesture keeps the file's name but holds no decoded sound.
        EXPECT_EQ(processor.room.getGesture(0).getAudioCache(), nullptr);
        editor.reset();
    }
}

} // namespace
} // namespace tk::qel
