// Selecting the gesture of a long sound in the real editor: the window is
// never held while the sound is read. The inspector's source waveform and the
// trim overlay say that the sound loads, then draw the one reading they share.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <memory>
#include <utility>

#include "core/model/gesture/Gesture.h"
#include "core/model/room/Room.h"
#include "plugin/ui/editor/PluginEditor.h"
#include "plugin/ui/inspector/InspectorComponent.h"
#include "support/plugin/ProcessorWithRoom.h"
#include "support/plugin/TestSoundFiles.h"

namespace tk::qel {
namespace {

// Three stereo minutes at 48 kHz: long enough that reading it on the message
// thread would hold the window for a noticeable time.
constexpr int kLongFrames = 3 * 60 * 48000;

// An editor over a room of two gestures, the second on the long sound, the
// first selected and its short sound drawn.
class LongSoundSelection : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(core.start()) << "the first render is stored";
        core::Room& room = core.processor->room;
        ASSERT_TRUE(test::writeSoundFile(
            core.room.folder.getChildFile("samples").getChildFile("long.wav"), false, 48000.0, 16,
            test::sineChannels(2, kLongFrames, 48000.0, 220.0)));
        room.addGesture("Long", 62);
        room.getGesture(1).getSoundfileValue().set("long.wav");
        room.getSelectedGestureIndexValue().set(std::size_t{0});
        editor.reset(dynamic_cast<PluginEditor*>(core.processor->createEditorIfNeeded()));
        ASSERT_NE(editor, nullptr);
        // The first gesture's short sound, read at the window's opening.
        ASSERT_TRUE(test::runUntil(
            [&] {
                return inspector() != nullptr &&
                       !inspector()->source().waveform().getWaveformData().empty();
            },
            std::chrono::seconds(60)));
        decodesBefore = samples().getDecodeCount();
    }

    void TearDown() override { editor.reset(); }

    InspectorComponent* inspector() {
        return dynamic_cast<InspectorComponent*>(editor->editView().inspector());
    }
    TrimComponent& trim() { return editor->trimOverlay(); }
    core::SourceSampleCache& samples() { return trim().sourceSamples(); }
    void selectLongSound() {
        core.processor->room.getSelectedGestureIndexValue().set(std::size_t{1});
    }

    test::ProcessorWithRoom core{2};
    std::unique_ptr<PluginEditor> editor;
    std::int64_t decodesBefore = 0;
};

TEST_F(LongSoundSelection, SelectingAGestureShowsLoadingAndReadsItsSoundOnceInTheBackground) {
    selectLongSound();

    // The selection returned before the sound was read: every view of it
    // says that it loads.
    ASSERT_NE(inspector(), nullptr);
    uicore::Waveform& source = inspector()->source().waveform();
    EXPECT_TRUE(source.getWaveformData().empty());
    EXPECT_EQ(source.getEmptyText(), juce::String(uicore::Waveform::kLoadingText));
    EXPECT_TRUE(trim().waveform().getWaveformData().empty());
    EXPECT_EQ(trim().waveform().getEmptyText(), juce::String(uicore::Waveform::kLoadingText));

    ASSERT_TRUE(test::runUntil(
        [&] {
            return !source.getWaveformData().empty() &&
                   !trim().waveform().getWaveformData().empty();
        },
        std::chrono::seconds(120)))
        << "the sound is drawn once it is read";
    EXPECT_EQ(samples().getDecodeCount(), decodesBefore + 1) << "one reading for every view";
    ASSERT_EQ(source.getWaveformData().size(), 2u);
    EXPECT_EQ(source.getWaveformData()[0].size(), static_cast<std::size_t>(kLongFrames));
    EXPECT_EQ(source.getWaveformData()[0].data(), trim().waveform().getWaveformData()[0].data())
        << "the inspector and the trim overlay draw the same samples, not copies";
    EXPECT_NE(source.getEmptyText(), juce::String(uicore::Waveform::kLoadingText));
}

// The trim overlay opened while the sound is still read: the opening reads
// nothing (the length comes with the one background reading), and a zoomed
// part of the sound is drawn from the shared samples, not from a copy.
TEST_F(LongSoundSelection, TheTrimOverlayOpensAtOnceAndZoomsWithoutCopyingTheSound) {
    selectLongSound();
    trim().setVisible(true);

    const juce::Label& time = trim().transport().timeLabel();
    const auto path = core.room.folder.getChildFile("samples").getChildFile("long.wav");
    EXPECT_EQ(samples().status(path.getFullPathName().toStdString()),
              core::SourceSampleCache::Status::loading);
    EXPECT_FALSE(time.getText().endsWith("/ 03:00.00"))
        << "the opening did not read the sound itself";

    ASSERT_TRUE(test::runUntil(
        [&] {
            return time.getText() == "00:00.00 / 03:00.00" &&
                   !trim().waveform().getWaveformData().empty();
        },
        std::chrono::seconds(120)))
        << "the length and the sound are shown once it is read";
    EXPECT_EQ(samples().getDecodeCount(), decodesBefore + 1) << "one reading for every view";

    trim().zoomInButton().triggerClick();
    const std::pair<std::int64_t, std::int64_t> middleHalf{kLongFrames / 4, 3 * kLongFrames / 4};
    ASSERT_TRUE(test::runUntil([&] { return trim().waveform().getWaveformRange() == middleHalf; },
                               std::chrono::seconds(60)));
    const uicore::Waveform& source = inspector()->source().waveform();
    ASSERT_FALSE(source.getWaveformData().empty());
    EXPECT_EQ(trim().waveform().getWaveformData()[0].data(), source.getWaveformData()[0].data())
        << "the zoomed part is drawn from the shared samples";
    EXPECT_EQ(samples().getDecodeCount(), decodesBefore + 1);
}

} // namespace
} // namespace tk::qel
