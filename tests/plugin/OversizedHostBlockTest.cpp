// A host that hands the processor more frames than it prepared it for, as one
// that resizes its buffers while its audio threads run does for a block or
// two: the VST3 wrapper's buffer ends at the prepared size, so the processor
// renders those frames and writes nothing past them, and a note later in the
// block is kept.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>

#include "core/model/gesture/Gesture.h"
#include "plugin/PluginProcessor.h"
#include "support/core/Clips.h"
#include "support/plugin/TestFolders.h"

namespace tk::qel {
namespace {

constexpr double kRate = 48000.0;
constexpr int kPrepared = 256;
// A value no rendered or cleared sample takes.
constexpr float kUntouched = 7.0f;

TEST(OversizedHostBlock, OnlyThePreparedFramesAreWrittenAndLateNotesStillPlay) {
    const juce::ScopedJuceInitialiser_GUI gui;
    const test::TestFolders folders;
    auto processor = std::make_unique<PluginProcessor>();
    // As the wrappers prepare: the block size first, then prepareToPlay.
    processor->setRateAndBufferSizeDetails(kRate, kPrepared);
    processor->prepareToPlay(kRate, kPrepared);
    processor->room.addGesture("Tone", 60);
    processor->room.getGesture(0).setBinauralCache(test::sharedConstantClip(2, 48000, 0.5f));

    struct Case {
        std::string name;
        int frames;
        bool bypassed;
    };
    const Case cases[] = {
        {"twice the prepared size", 2 * kPrepared, false},
        {"eight times the prepared size", 8 * kPrepared, false},
        {"bypassed, four times the prepared size", 4 * kPrepared, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        juce::AudioBuffer<float> buffer(2, c.frames);
        for (int channel = 0; channel < 2; ++channel)
            juce::FloatVectorOperations::fill(buffer.getWritePointer(channel), kUntouched,
                                              c.frames);
        juce::MidiBuffer midi;
        // Past the prepared frames: it lands on the last one rendered.
        midi.addEvent(juce::MidiMessage::noteOn(1, 60, std::uint8_t{100}), c.frames - 10);
        if (c.bypassed)
            processor->processBlockBypassed(buffer, midi);
        else
            processor->processBlock(buffer, midi);

        int writtenWithin = 0;
        int writtenPast = 0;
        for (int channel = 0; channel < 2; ++channel)
            for (int i = 0; i < c.frames; ++i) {
                const int written = buffer.getSample(channel, i) != kUntouched ? 1 : 0;
                (i < kPrepared ? writtenWithin : writtenPast) += written;
            }
        EXPECT_EQ(writtenWithin, 2 * kPrepared) << "the prepared frames are rendered";
        EXPECT_EQ(writtenPast, 0) << "frames past them are not written";
        if (c.bypassed)
            continue;

        // The note sounds in the blocks that follow.
        float loudest = 0.0f;
        for (int block = 0; block < 40 && loudest == 0.0f; ++block) {
            juce::AudioBuffer<float> next(2, kPrepared);
            juce::MidiBuffer none;
            processor->processBlock(next, none);
            loudest = next.getMagnitude(0, kPrepared);
        }
        EXPECT_GT(loudest, 0.0f) << "the late note plays";
    }
    processor->releaseResources();
}

} // namespace
} // namespace tk::qel
