// A room whose gesture's render is stored, opened by the real processor with
// its sound loads' runner: the gesture plays the stored render, read off the
// message thread sample for sample, and no render is made for it.
#include <gtest/gtest.h>

#include <chrono>
#include <cstddef>
#include <memory>
#include <vector>

#include <juce_events/juce_events.h>

#include "core/curves/PositionTracks.h"
#include "core/model/gesture/Gesture.h"
#include "core/rendering/RenderState.h"
#include "plugin/PluginProcessor.h"
#include "support/Patience.h"
#include "support/platform/FakeWorkerThread.h"
#include "support/plugin/PreparedRoom.h"
#include "support/plugin/ProcessorWithRoom.h"
#include "support/plugin/TestFolders.h"
#include "support/plugin/TestSoundFiles.h"

namespace tk::qel {
namespace {

// Three seconds: the render spans several of the reader's blocks.
constexpr int kDryFrames = 3 * 48000;

// A sample of its own for every frame and ear, so that a block read out of
// place or a channel swapped shows.
float storedSample(std::size_t channel, std::size_t frame) {
    return static_cast<float>(frame % 4099) / 8192.0f - (channel == 0 ? 0.25f : 0.5f);
}

TEST(StoredRenderRead, ARoomWithItsRenderStoredPlaysItAndRendersNothing) {
    const juce::ScopedJuceInitialiser_GUI gui;
    const test::TestFolders folders;
    const test::PreparedRoom room(folders.root(), 1, 60, kDryFrames);
    ASSERT_TRUE(room.ok);
    // The shape a render of the dry clip has: stereo at 48 kHz, one block per
    // position of the track.
    const std::size_t frames =
        ((kDryFrames + core::kPositionBlockFrames - 1) / core::kPositionBlockFrames +
         core::kPositionTrackTailLength) *
        core::kPositionBlockFrames;
    std::vector<std::vector<float>> stored(2, std::vector<float>(frames));
    for (std::size_t c = 0; c < 2; ++c)
        for (std::size_t i = 0; i < frames; ++i)
            stored[c][i] = storedSample(c, i);
    ASSERT_TRUE(test::writeSoundFile(room.renders().getChildFile(room.firstRender), false, 48000.0,
                                     32, stored));

    // A render worker that never runs a job: a render asked for would leave
    // the gesture without its clip.
    auto worker = std::make_unique<test::FakeWorkerThread>();
    const auto renders = worker->state();
    PluginProcessor processor(std::move(worker), std::chrono::milliseconds(60000));
    processor.prepareToPlay(48000.0, 512);
    processor.setStateInformation(room.uuid.data(), static_cast<int>(room.uuid.size()));
    ASSERT_TRUE(test::runUntil(
        [&] {
            return processor.room.getNumGesture() == 1 &&
                   processor.room.getGesture(0).getBinauralCache() != nullptr;
        },
        test::kBackgroundPatience));

    const auto clip = processor.room.getGesture(0).getBinauralCache();
    EXPECT_EQ(clip->getChannels(), stored);
    EXPECT_EQ(renders->runCount, 0);
    EXPECT_TRUE(processor.renderQueue.getWaitingItems().empty());
    EXPECT_EQ(processor.renderStates.get(&processor.room.getGesture(0)), core::RenderState::Idle);
    EXPECT_TRUE(
        test::runUntil([&] { return processor.isRoomSettled(); }, test::kBackgroundPatience));
}

} // namespace
} // namespace tk::qel
