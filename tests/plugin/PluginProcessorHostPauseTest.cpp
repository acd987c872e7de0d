// A host that stops sending blocks for a while (a buffer-size change, a device
// restart) and then resumes, as the processor sees it through
// prepareToPlay, processBlock and releaseResources: the clip a finished
// render replaced stays alive until the engine has applied its replacement,
// however long the pause, and is freed once it has.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/model/gesture/Gesture.h"
#include "core/model/sound/AudioClip.h"
#include "plugin/PluginProcessor.h"
#include "plugin/platform/threads/ClockDriver.h"
#include "support/core/Clips.h"
#include "support/plugin/MessageLoop.h"
#include "support/plugin/ProcessorWithRoom.h"
#include "support/plugin/TestFolders.h"

namespace tk::qel {
namespace {

struct PauseJuceScope {
    juce::ScopedJuceInitialiser_GUI gui;
};

// Runs the message loop (the clocks tick) for the given time.
void messagesFor(std::chrono::milliseconds duration) {
    const auto end = std::chrono::steady_clock::now() + duration;
    while (std::chrono::steady_clock::now() < end)
        test::runMessages(20);
}

// Blocks of the host's size, a note on key 60 in the first; the loudest
// sample of the left channel. The gestures' clips are a tenth of a second
// long, so the player has stopped by the last block and takes the next clip
// at once.
float playKey60(PluginProcessor& processor, int blockSize, int blocks) {
    float loudest = 0.0f;
    for (int b = 0; b < blocks; ++b) {
        juce::AudioBuffer<float> buffer(2, blockSize);
        juce::MidiBuffer midi;
        if (b == 0)
            midi.addEvent(juce::MidiMessage::noteOn(1, 60, std::uint8_t{100}), 0);
        processor.processBlock(buffer, midi);
        for (int i = 0; i < blockSize; ++i)
            loudest = std::max(loudest, std::abs(buffer.getSample(0, i)));
    }
    return loudest;
}

// A prepared processor whose gesture on key 60 has played its clip.
class PluginProcessorHostPause : public testing::Test {
protected:
    void SetUp() override {
        processor->prepareToPlay(48000.0, 512);
        processor->room.addGesture("Tone", 60);
        gesture().setBinauralCache(test::sharedConstantClip(2, 4800, 0.5f));
        ASSERT_GT(playKey60(*processor, 512, 20), 0.0f);
    }

    core::Gesture& gesture() { return processor->room.getGesture(0); }

    PauseJuceScope scope;
    test::TestFolders folders;
    std::unique_ptr<PluginProcessor> processor = std::make_unique<PluginProcessor>();
};

TEST_F(PluginProcessorHostPause,
       AReplacedClipLivesThroughAnyPauseAndGoesOnceItsReplacementIsApplied) {
    core::Gesture& gesture = this->gesture();

    struct Case {
        std::string name;
        // The host releases the processor as its pause begins (a
        // deactivation): the pending load is applied then.
        bool releaseFirst;
        // How it resumes: prepared anew (rate 0: not prepared) and its block
        // size.
        double rate;
        int blockSize;
    };
    const Case cases[] = {
        {"blocks stop, then come again", false, 0.0, 512},
        {"a buffer-size change: release, pause, prepare for 1024", true, 48000.0, 1024},
        {"a device restart at 44100 Hz and 256 frames, without a release", false, 44100.0, 256},
        {"a buffer-size change back to 2048", true, 44100.0, 2048},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::weak_ptr<const core::AudioClip> replaced = gesture.getBinauralCache();
        // A render finishes while the host processes nothing: the player is
        // silent, so its binding hands the engine the new clip at once and
        // retires the old one.
        gesture.setBinauralCache(test::sharedConstantClip(2, 4800, 0.25f));
        if (c.releaseFirst)
            processor->releaseResources();
        // Twice as long as the pause after which clips were once freed.
        messagesFor(std::chrono::milliseconds(1000));
        EXPECT_EQ(replaced.expired(), c.releaseFirst)
            << (c.releaseFirst ? "the release applied the load: the clip can go"
                               : "the engine may still hold the clip");

        if (c.rate > 0.0)
            processor->prepareToPlay(c.rate, c.blockSize);
        EXPECT_GT(playKey60(*processor, c.blockSize, 40), 0.0f);
        EXPECT_TRUE(test::runUntil([&] { return replaced.expired(); }));
    }
    processor->releaseResources();
}

// A host that deactivates the processor runs no block until it prepares it
// again: renders that finish meanwhile replace their clips at once, and the
// process's clocks fall asleep instead of waiting on the host.
TEST_F(PluginProcessorHostPause, WhileReleasedReplacedClipsGoAndTheClocksSleep) {
    core::Gesture& gesture = this->gesture();
    processor->releaseResources();

    for (int render = 0; render < 3; ++render) {
        const std::weak_ptr<const core::AudioClip> replaced = gesture.getBinauralCache();
        gesture.setBinauralCache(test::sharedConstantClip(2, 4800, 0.25f));
        EXPECT_TRUE(test::runUntil([&] { return replaced.expired(); })) << render;
    }
    const juce::SharedResourcePointer<ClockDriver> clocks;
    EXPECT_TRUE(test::runUntil([&] { return !clocks->isTicking(); }))
        << clocks->awakeCount() << " clocks still awake";

    processor->prepareToPlay(48000.0, 1024);
    EXPECT_GT(playKey60(*processor, 1024, 20), 0.0f) << "the last render plays";
}

} // namespace
} // namespace tk::qel
