// An installed copy of the plug-in, loaded as a DAW loads it after a rescan:
// the check that installs it (tests/install) names the installed bundle in
// QEL_VST3_BUNDLE; this host opens it, restores a prepared room, plays its
// key and closes it again. A bundle laid out wrongly does not load here.
#include <gtest/gtest.h>

#include <juce_audio_processors/juce_audio_processors.h>

#include <cstdlib>
#include <memory>

#include "HostSupport.h"
#include "support/dsp/Signals.h"
#include "support/plugin/TestFolders.h"

namespace tk::qel::host {
namespace {

constexpr double kRate = 44100.0;
constexpr int kBlock = 512;

TEST(HostInstalledBundle, OpensPlaysANoteOfAPreparedRoomAndCloses) {
    const char* installed = std::getenv(kBundleVariable);
    ASSERT_NE(installed, nullptr) << kBundleVariable << " names no installed bundle";
    const test::TestFolders folders;
    const juce::ScopedJuceInitialiser_GUI juce;
    juce::VST3PluginFormat format;
    juce::PluginDescription description;
    ASSERT_TRUE(describeBuiltPlugin(format, description)) << "no plug-in loads from " << installed;
    EXPECT_EQ(description.name, juce::String("QEL"));
    EXPECT_TRUE(description.isInstrument);

    // A short click heard directly: the render costs next to nothing.
    const PreparedRoom room =
        prepareRoom({"Installed", dsp::test::impulse(256), -100.0f, 0.2f, true});
    auto instance = createPreparedInstance(format, description, kRate, kBlock);
    ASSERT_NE(instance, nullptr);
    ASSERT_TRUE(openAndRender(*instance, room));

    const long long noteFrame = 3 * kBlock + 100;
    const Output out = playFixed(*instance, {{noteFrame}}, noteFrame + 8192, kBlock);
    const auto onset = static_cast<int>(noteFrame);
    EXPECT_LT(peak(out.left, 0, onset), 1e-5f) << "sound before the note";
    EXPECT_GT(peak(out.left, onset, static_cast<int>(out.left.size())), 0.01f);
    EXPECT_GT(peak(out.right, onset, static_cast<int>(out.right.size())), 0.01f);

    instance->releaseResources();
    instance.reset();
    EXPECT_TRUE(room.render().existsAsFile());
}

} // namespace
} // namespace tk::qel::host
