// The plug-in's editor as a DAW opens it: this host loads the built VST3,
// puts the editor into a window on the (Xvfb) display and closes it again,
// twenty times over one instance, on a fresh data folder. Each opening must
// reach the editor's size, and the heap must not keep growing.
#include <gtest/gtest.h>

#include <juce_audio_processors/juce_audio_processors.h>

#include <chrono>
#include <cstdlib>
#include <memory>

#include <malloc.h>

#include "support/plugin/MessageLoop.h"
#include "support/plugin/TestFolders.h"

namespace {

constexpr double kHostRate = 48000.0;
constexpr int kBlock = 256;
constexpr int kOpenings = 20;
// The first openings fill caches (fonts, glyphs, icons).
constexpr int kWarmUpOpenings = 5;

// The heap memory in use in this process (the plug-in shares its allocator),
// in kB: what the allocator handed out and has not got back, whatever its
// arenas hold in reserve.
long heapInUseKilobytes() {
    const struct mallinfo2 info = mallinfo2();
    return static_cast<long>((info.uordblks + info.hblkhd) / 1024);
}

using tk::qel::test::runMessagesUntil;

TEST(HostEditor, OpeningAndClosingTheEditorTwentyTimesNeitherCrashesNorGrows) {
    ASSERT_NE(std::getenv("DISPLAY"), nullptr) << "run under Xvfb";
    tk::qel::test::TestFolders folders;
    juce::ScopedJuceInitialiser_GUI gui;
    juce::VST3PluginFormat format;
    const juce::File binary(QEL_VST3_BINARY);
    const juce::File bundle = binary.getParentDirectory().getParentDirectory().getParentDirectory();
    juce::OwnedArray<juce::PluginDescription> found;
    format.findAllTypesForFile(found, bundle.getFullPathName());
    ASSERT_EQ(found.size(), 1);
    juce::String error;
    std::unique_ptr<juce::AudioPluginInstance> instance =
        format.createInstanceFromDescription(*found[0], kHostRate, kBlock, error);
    ASSERT_NE(instance, nullptr) << error;
    instance->prepareToPlay(kHostRate, kBlock);
    ASSERT_TRUE(instance->hasEditor());

    // A prepared instance builds its reverb and engine state in the
    // background for a while: wait until its heap settles, so that only the
    // editor's openings are measured.
    long settled = heapInUseKilobytes();
    EXPECT_TRUE(runMessagesUntil([&] {
        juce::MessageManager::getInstance()->runDispatchLoopUntil(500);
        const long now = heapInUseKilobytes();
        const bool steady = std::abs(now - settled) < 256;
        settled = now;
        return steady;
    }));

    long inUseAfterWarmUp = 0;
    for (int opening = 0; opening < kOpenings; ++opening) {
        SCOPED_TRACE(opening);
        juce::DocumentWindow window("QEL editor", juce::Colours::black, 0, true);
        juce::AudioProcessorEditor* editor = instance->createEditorIfNeeded();
        ASSERT_NE(editor, nullptr);
        window.setContentOwned(editor, true);
        window.setVisible(true);
        EXPECT_TRUE(runMessagesUntil([&] {
            return editor->getWidth() == 960 && editor->getHeight() == 700;
        })) << editor->getWidth()
            << " x " << editor->getHeight();
        tk::qel::test::runMessages(30);
        window.clearContentComponent();
        // What the closing hands to the message loop is freed there.
        tk::qel::test::runMessages(100);
        EXPECT_EQ(instance->getActiveEditor(), nullptr);
        if (opening == kWarmUpOpenings - 1)
            inUseAfterWarmUp = heapInUseKilobytes();
    }
    // After the warm-up an opening must cost nothing that stays.
    const long growth = heapInUseKilobytes() - inUseAfterWarmUp;
    EXPECT_LT(growth, 1024) << "kB after the warm-up";

    // The instance still plays after all that.
    juce::AudioBuffer<float> buffer(2, kBlock);
    juce::MidiBuffer midi;
    instance->processBlock(buffer, midi);
    instance.reset();
}

} // namespace
