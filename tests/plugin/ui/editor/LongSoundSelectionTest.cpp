// Selecting the gesture of a long sound in the real editor: the window is
// never held while the sound is read. The inspector's source waveform and the
// trim overlay say that the sound loads, then draw the one reading they share.
#include <gtest/gtest.h>

#include <chrono>
#include <memory>

#include "core/model/Gesture.h"
#include "core/model/Room.h"
#include "plugin/ui/editor/PluginEditor.h"
#include "plugin/ui/inspector/InspectorComponent.h"
#include "support/plugin/ProcessorWithRoom.h"
#include "support/plugin/TestSoundFiles.h"

namespace tk::qel {
namespace {

// Three stereo minutes at 48 kHz: long enough that reading it on the message
// thread would hold the window for a noticeable time.
constexpr int kLongFrames = 3 * 60 * 48000;

TEST(LongSoundSelection, SelectingAGestureShowsLoadingAndReadsItsSoundOnceInTheBackground) {
    test::ProcessorWithRoom core(2);
    ASSERT_TRUE(core.start()) << "the first render is stored";
    core::Room& room = core.processor->room;
    ASSERT_TRUE(test::writeSoundFile(
        core.room.folder.getChildFile("samples").getChildFile("long.wav"), false, 48000.0, 16,
        test::sineChannels(2, kLongFrames, 48000.0, 220.0)));
    room.addGesture("Long", 62);
    room.getGesture(1).getSoundfileValue().set("long.wav");
    room.getSelectedGestureIndexValue().set(std::size_t{0});

    std::unique_ptr<PluginEditor> editor(
        dynamic_cast<PluginEditor*>(core.processor->createEditorIfNeeded()));
    ASSERT_NE(editor, nullptr);
    TrimComponent& trim = editor->trimOverlay();
    core::SourceSampleCache& samples = trim.sourceSamples();
    auto inspector = [&] {
        return dynamic_cast<InspectorComponent*>(editor->editView().inspector());
    };
    // The first gesture's short sound, read at the window's opening.
    ASSERT_TRUE(test::runUntil(
        [&] {
            return inspector() != nullptr &&
                   !inspector()->source().waveform().getWaveformData().empty();
        },
        std::chrono::seconds(60)));
    const auto decodesBefore = samples.getDecodeCount();

    room.getSelectedGestureIndexValue().set(std::size_t{1});

    // The selection returned before the sound was read: every view of it
    // says that it loads.
    ASSERT_NE(inspector(), nullptr);
    uicore::Waveform& source = inspector()->source().waveform();
    EXPECT_TRUE(source.getWaveformData().empty());
    EXPECT_EQ(source.getEmptyText(), juce::String(uicore::Waveform::kLoadingText));
    EXPECT_TRUE(trim.waveform().getWaveformData().empty());
    EXPECT_EQ(trim.waveform().getEmptyText(), juce::String(uicore::Waveform::kLoadingText));

    ASSERT_TRUE(test::runUntil(
        [&] {
            return !source.getWaveformData().empty() && !trim.waveform().getWaveformData().empty();
        },
        std::chrono::seconds(120)))
        << "the sound is drawn once it is read";
    EXPECT_EQ(samples.getDecodeCount(), decodesBefore + 1) << "one reading for every view";
    ASSERT_EQ(source.getWaveformData().size(), 2u);
    EXPECT_EQ(source.getWaveformData()[0].size(), static_cast<std::size_t>(kLongFrames));
    EXPECT_EQ(source.getWaveformData()[0].data(), trim.waveform().getWaveformData()[0].data())
        << "the inspector and the trim overlay draw the same samples, not copies";
    EXPECT_NE(source.getEmptyText(), juce::String(uicore::Waveform::kLoadingText));
    editor.reset();
}

} // namespace
} // namespace tk::qel
