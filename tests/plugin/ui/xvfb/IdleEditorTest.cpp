// The whole editor in a window over the real plug-in core, left alone: every
// clock of the process falls asleep (the one timer behind them stops), and a
// key the host plays wakes the clock of the keyboard's lights within a few
// display frames, which sleeps again once the sound has stopped. No text
// field holds a caret while none has focus.
#include <gtest/gtest.h>

#include <memory>

#include "plugin/platform/threads/ClockDriver.h"
#include "plugin/ui/editor/PluginEditor.h"
#include "support/plugin/ProcessorWithSound.h"
#include "support/uicore/CaretCount.h"

namespace tk::qel {
namespace {

using test::ProcessorWithSound;

// One host block, with a note message for key 60 when asked.
void hostBlock(PluginProcessor& processor, int noteStatus = 0) {
    juce::AudioBuffer<float> buffer(2, ProcessorWithSound::kBlock);
    juce::MidiBuffer midi;
    if (noteStatus != 0)
        midi.addEvent(juce::MidiMessage(noteStatus, 60, noteStatus == 0x90 ? 100 : 0), 0);
    processor.processBlock(buffer, midi);
}

TEST(IdleEditor, ItsClocksSleepAndAKeyPlayedByTheHostWakesTheKeyboardLights) {
    ASSERT_NE(juce::SystemStats::getEnvironmentVariable("DISPLAY", {}), juce::String())
        << "this test runs under Xvfb";
    ProcessorWithSound core;
    ASSERT_TRUE(core.created && core.importSound(48000));
    ASSERT_TRUE(ProcessorWithSound::runUntil([&] {
        return core.renderQueueIdle() && core.gesture().getBinauralCache() != nullptr;
    })) << "the render arrives with the clocks asleep between its events";

    PluginEditor editor(*core.processor);
    editor.addToDesktop(juce::ComponentPeer::windowIsTemporary);
    editor.setVisible(true);
    const juce::SharedResourcePointer<ClockDriver> clocks;
    EXPECT_TRUE(ProcessorWithSound::runUntil([&] { return !clocks->isTicking(); }))
        << clocks->awakeCount() << " clocks still awake with nothing to show";
    // JUCE's caret blinks on a timer of its own, which never stops once a
    // caret exists: with no field focused, there is none.
    EXPECT_EQ(uicore::testing::caretsIn(editor), 0);

    auto& keyboard = editor.keyboardView().keyboard();
    ASSERT_FALSE(keyboard.isPlaying(60));
    hostBlock(*core.processor, 0x90);
    EXPECT_TRUE(ProcessorWithSound::runUntil([&] { return keyboard.isPlaying(60); }))
        << "the key the host played lights up";

    hostBlock(*core.processor, 0x80);
    // The release runs over the next blocks, as the host goes on calling.
    EXPECT_TRUE(ProcessorWithSound::runUntil([&] {
        hostBlock(*core.processor);
        return !keyboard.isPlaying(60);
    }));
    EXPECT_TRUE(ProcessorWithSound::runUntil([&] { return !clocks->isTicking(); }))
        << "asleep again once nothing sounds";
    editor.removeFromDesktop();
}

} // namespace
} // namespace tk::qel
