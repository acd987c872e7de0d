// The processor's audio-thread call neither allocates, frees nor locks. The
// counting hooks of RealtimeGuard live in this executable only.
#include "support/RealtimeGuardHooks.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "core/model/AudioClip.h"
#include "core/model/Gesture.h"
#include "plugin/PluginProcessor.h"
#include "support/RealtimeGuard.h"

namespace tk::qel {
namespace {

using test::RealtimeGuard;

TEST(PluginProcessorRealtime, TheGuardOfThisExecutableSeesAnAllocation) {
    std::size_t allocations = 0;
    {
        RealtimeGuard guard;
        void* p = ::operator new(16);
        ::operator delete(p);
        allocations = guard.allocations();
    }
    EXPECT_GE(allocations, 1u);
}

TEST(PluginProcessorRealtime, ProcessingBlocksWithNoteEventsNeitherAllocatesNorLocks) {
    juce::ScopedJuceInitialiser_GUI gui;
    PluginProcessor processor;
    for (const int key : {60, 62}) {
        processor.room.addGesture("Tone", key);
        processor.room.getGesture(processor.room.getNumGesture() - 1)
            .setBinauralCache(core::makeSharedAudioClip(core::AudioClip(
                std::vector<std::vector<float>>(2, std::vector<float>(24000, 0.25f)), 48000.0)));
    }

    for (const double rate : {48000.0, 44100.0}) {
        SCOPED_TRACE(rate);
        constexpr int block = 480;
        processor.prepareToPlay(rate, block);
        juce::AudioBuffer<float> buffer(2, block);
        juce::MidiBuffer midi;
        // Everything the message thread queued is taken in before the check.
        processor.processBlock(buffer, midi);

        // Built before the check: the first block's events, then a note
        // beyond the block's end (clamped to it) in every later block.
        const std::vector<std::vector<std::uint8_t>> events{{0x90, 60, 100}, {0x91, 62, 1},
                                                            {0xB0, 7, 100},  {0x90, 60, 0},
                                                            {0x8F, 62, 64},  {0x90, 60, 127}};
        for (std::size_t i = 0; i < events.size(); ++i)
            midi.addEvent(events[i].data(), 3, static_cast<int>(i) * 70);
        juce::MidiBuffer late;
        late.addEvent(events[0].data(), 3, 100000);

        RealtimeGuard guard;
        for (int pass = 0; pass < 8; ++pass)
            processor.processBlock(buffer, pass == 0 ? midi : late);
        EXPECT_EQ(guard.allocations(), 0u);
        EXPECT_EQ(guard.deallocations(), 0u);
        EXPECT_EQ(guard.locks(), 0u);
        EXPECT_GT(buffer.getMagnitude(0, 0, block), 0.0f);
    }
}

} // namespace
} // namespace tk::qel
