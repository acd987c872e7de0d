// The processor's audio-thread calls (a block, a bypassed block, the fade
// between them) neither allocate, free nor lock, for every host setting.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <vector>

#include "core/model/gesture/Gesture.h"
#include "plugin/PluginProcessor.h"
#include "support/HostSettings.h"
#include "support/RealtimeGuard.h"
#include "support/TestSeed.h"
#include "support/core/Clips.h"

namespace tk::qel {
namespace {

using test::HostSetting;

class PluginProcessorRealtimeTest : public testing::TestWithParam<HostSetting> {};

TEST_P(PluginProcessorRealtimeTest, ProcessingBlocksWithNoteEventsNeitherAllocatesNorLocks) {
    const HostSetting setting = GetParam();
    juce::ScopedJuceInitialiser_GUI gui;
    PluginProcessor processor;
    for (const int key : {60, 62}) {
        processor.room.addGesture("Tone", key);
        processor.room.getGesture(processor.room.getNumGesture() - 1)
            .setBinauralCache(test::sharedConstantClip(2, 24000, 0.25f));
    }

    const int maxBlock = static_cast<int>(test::maxBlockOf(setting));
    processor.prepareToPlay(setting.rate, maxBlock);
    juce::AudioBuffer<float> buffer(2, maxBlock);
    juce::MidiBuffer midi;
    // Everything the message thread queued is taken in before the check.
    processor.processBlock(buffer, midi);

    // Built before the check: the first block's events (those beyond its end
    // clamped to it), then a note beyond the block's end in every later block.
    const std::vector<std::vector<std::uint8_t>> events{{0x90, 60, 100}, {0x91, 62, 1},
                                                        {0xB0, 7, 100},  {0x90, 60, 0},
                                                        {0x8F, 62, 64},  {0x90, 60, 127}};
    for (std::size_t i = 0; i < events.size(); ++i)
        midi.addEvent(events[i].data(), 3, static_cast<int>(i) * 70);
    juce::MidiBuffer late;
    late.addEvent(events[0].data(), 3, 100000);

    test::HostBlockSizes sizes(setting, test::testSeed(37));
    test::RealtimeCounts counts;
    float loudest = 0.0f;
    for (int pass = 0; pass < 16; ++pass) {
        const int frames = static_cast<int>(sizes.next());
        // Within the allocated size: the host's buffer is only narrowed.
        buffer.setSize(2, frames, false, false, true);
        // Every third block comes while the host bypasses the plug-in.
        const bool bypassed = pass % 3 == 2;
        {
            test::RealtimeGuard guard;
            if (bypassed)
                processor.processBlockBypassed(buffer, late);
            else
                processor.processBlock(buffer, pass == 0 ? midi : late);
            counts += guard.counts();
        }
        if (frames > 0 && !bypassed)
            loudest = std::max(loudest, buffer.getMagnitude(0, 0, frames));
        // A bypass fades the output out over 5 ms, then it is silent.
        const int fade = static_cast<int>(setting.rate * 0.005);
        if (frames > fade && bypassed) {
            EXPECT_EQ(buffer.getMagnitude(0, fade, frames - fade), 0.0f)
                << "a bypassed block sounded";
        }
    }
    // A host that sends more frames than it prepared the processor for (the
    // wrappers set the prepared size first): the prepared frames are
    // rendered through a buffer that refers to the host's channels.
    processor.setRateAndBufferSizeDetails(setting.rate, maxBlock);
    juce::AudioBuffer<float> oversized(2, 2 * maxBlock);
    {
        test::RealtimeGuard guard;
        processor.processBlock(oversized, late);
        processor.processBlockBypassed(oversized, late);
        counts += guard.counts();
    }
    EXPECT_TRUE(counts.clean()) << counts;
    EXPECT_GT(loudest, 0.0f);
}

INSTANTIATE_TEST_SUITE_P(AllHosts, PluginProcessorRealtimeTest,
                         testing::ValuesIn(test::allHostSettings()),
                         [](const testing::TestParamInfo<HostSetting>& param) {
                             return test::nameOf(param.param);
                         });

} // namespace
} // namespace tk::qel
