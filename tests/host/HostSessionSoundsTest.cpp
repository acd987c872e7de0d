// Sessions restored into the built VST3 whose rooms hold the sound files
// common tools write (a long comment, 1,500 cue points, a channel mask with
// bit 31 set) as their dry files, and a sample longer than the longest sound
// the plug-in takes: the state call returns with the room's text applied,
// before its sounds are read, and each gesture plays once its files were
// read and its render made.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "core/storage/FileNameGenerator.h"
#include "host/HostSupport.h"
#include "support/plugin/HostileSoundFiles.h"
#include "support/plugin/TestFolders.h"

namespace {

namespace hostile = tk::qel::test::hostile;

constexpr double kSessionRate = 48000.0;
constexpr int kSessionBlock = 512;

struct SessionSound {
    const char* what;
    std::string bytes;
    bool asSample; // replaces the sample, else the dry file
};

// Each case's files replace those of a room prepared with a quarter second
// of a sine as sample and dry file.
std::vector<SessionSound> sessionSounds() {
    return {{"dry file with a 70 KB comment", hostile::wavWithLongComment(), false},
            {"dry file with 1,500 cue points", hostile::wavWithCuePoints(), false},
            {"dry file whose channel mask has bit 31 set", hostile::wavChannelMaskBit31(), false},
            {"sample of 11 minutes", hostile::longQuietWav(660), true}};
}

std::vector<float> quarterSecondSine() {
    std::vector<float> sound(12000);
    for (std::size_t i = 0; i < sound.size(); ++i)
        sound[i] = 0.5f * static_cast<float>(std::sin(2.0 * 3.141592653589793 * 440.0 *
                                                      static_cast<double>(i) / kSessionRate));
    return sound;
}

TEST(HostSessionSounds, ARestoredRoomOfSuchFilesOpensAtOnceAndEachGesturePlaysWhenReady) {
    const tk::qel::test::TestFolders folders;
    const juce::ScopedJuceInitialiser_GUI juce;
    juce::VST3PluginFormat format;
    juce::PluginDescription description;
    ASSERT_TRUE(tk::qel::host::describeBuiltPlugin(format, description));
    for (const auto& sound : sessionSounds()) {
        SCOPED_TRACE(sound.what);
        const auto room =
            tk::qel::host::prepareRoom({"Session sounds", quarterSecondSine(), 0.0f, 0.3f, false});
        const auto folder = room.folder.getChildFile(sound.asSample ? "samples" : "dry");
        const auto files = folder.findChildFiles(juce::File::findFiles, false);
        ASSERT_EQ(files.size(), 1);
        ASSERT_TRUE(files[0].replaceWithData(sound.bytes.data(), sound.bytes.size()));

        auto instance =
            tk::qel::host::createPreparedInstance(format, description, kSessionRate, kSessionBlock);
        ASSERT_NE(instance, nullptr);
        // The state call applies the room's text and leaves the files to the
        // background: the state names the room before any message ran.
        tk::qel::host::restoreBlob(*instance, room.uuid);
        const juce::MemoryBlock state = tk::qel::host::componentStateOf(*instance);
        EXPECT_EQ(std::string(static_cast<const char*>(state.getData()), room.uuid.size()),
                  room.uuid);

        ASSERT_TRUE(tk::qel::host::openAndRender(*instance, room)) << "no render came";
        const auto out = tk::qel::host::playFixed(
            *instance, {{0, true}}, static_cast<long long>(kSessionRate / 2), kSessionBlock);
        const auto frames = static_cast<int>(out.left.size());
        EXPECT_GT(std::max(tk::qel::host::peak(out.left, 0, frames),
                           tk::qel::host::peak(out.right, 0, frames)),
                  1e-3f);
        instance.reset();
    }
}

} // namespace
