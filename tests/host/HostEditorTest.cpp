// The plug-in's editor as a DAW opens it: this host loads the built VST3,
// puts the editor into a window on the (Xvfb) display and closes it again,
// twenty times over one instance, on a fresh data folder. Each opening must
// reach the editor's size, and the process must not keep growing.
#include <gtest/gtest.h>

#include <juce_audio_processors/juce_audio_processors.h>

#include <chrono>
#include <cstdio>
#include <memory>

#include "support/plugin/TestFolders.h"

namespace {

constexpr double kHostRate = 48000.0;
constexpr int kBlock = 256;
constexpr int kOpenings = 20;
// The first openings fill caches (fonts, icons, images, the allocator's
// arenas); measured here, the process stops growing after about seven.
constexpr int kWarmUpOpenings = 10;

// Resident memory of this process in kB (from /proc), 0 when unreadable.
long residentKilobytes() {
    long pages = 0;
    long resident = 0;
    if (FILE* statm = std::fopen("/proc/self/statm", "r")) {
        if (std::fscanf(statm, "%ld %ld", &pages, &resident) != 2)
            resident = 0;
        std::fclose(statm);
    }
    return resident * (sysconf(_SC_PAGESIZE) / 1024);
}

// Pumps the message loop until `condition` holds or the deadline passes.
template <typename Condition>
bool waitFor(Condition condition, std::chrono::seconds deadline = std::chrono::seconds(60)) {
    const auto began = std::chrono::steady_clock::now();
    while (!condition()) {
        if (std::chrono::steady_clock::now() - began > deadline)
            return false;
        juce::MessageManager::getInstance()->runDispatchLoopUntil(10);
    }
    return true;
}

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

    long residentAfterWarmUp = 0;
    for (int opening = 0; opening < kOpenings; ++opening) {
        SCOPED_TRACE(opening);
        juce::DocumentWindow window("QEL editor", juce::Colours::black, 0, true);
        juce::AudioProcessorEditor* editor = instance->createEditorIfNeeded();
        ASSERT_NE(editor, nullptr);
        window.setContentOwned(editor, true);
        window.setVisible(true);
        EXPECT_TRUE(waitFor([&] {
            return editor->getWidth() == 960 && editor->getHeight() == 700;
        })) << editor->getWidth()
            << " x " << editor->getHeight();
        juce::MessageManager::getInstance()->runDispatchLoopUntil(30);
        window.clearContentComponent();
        juce::MessageManager::getInstance()->runDispatchLoopUntil(30);
        EXPECT_EQ(instance->getActiveEditor(), nullptr);
        if (opening == kWarmUpOpenings - 1)
            residentAfterWarmUp = residentKilobytes();
    }
    // After the warm-up an opening must cost nothing that stays.
    const long growth = residentKilobytes() - residentAfterWarmUp;
    EXPECT_LT(growth, 4 * 1024) << "kB after the warm-up";

    // The instance still plays after all that.
    juce::AudioBuffer<float> buffer(2, kBlock);
    juce::MidiBuffer midi;
    instance->processBlock(buffer, midi);
    instance.reset();
}

} // namespace
