// A trim committed or a sound dropped just before the instance goes, with the
// real processor, its sound runner and the room on disk: the click is the
// commit, so what it brings is in room.json when the instance is gone, with
// its files and nothing else beside them; and what an import left behind
// under its pending names goes when the room opens again, unless a room
// text names it.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <set>
#include <string>
#include <utility>

#include <juce_core/juce_core.h>
#include <juce_gui_basics/juce_gui_basics.h>

#include "core/factory/IModelFactory.h"
#include "core/factory/IStorageFactory.h"
#include "core/factory/ITrimFactory.h"
#include "core/import/ISoundfileImporter.h"
#include "core/import/ITrimCommitter.h"
#include "core/import/ITrimDraft.h"
#include "core/storage/FileNameGenerator.h"
#include "core/storage/PendingImportFiles.h"
#include "plugin/platform/soundfiles/AudioDecoderAdapter.h"
#include "plugin/platform/soundfiles/AudioFileConverterAdapter.h"
#include "plugin/platform/soundfiles/AudioTrimmerAdapter.h"
#include "plugin/platform/storage/AppDataDirectoryAdapter.h"
#include "support/plugin/ProcessorWithSound.h"

namespace tk::qel {
namespace {

using test::ProcessorWithSound;

// How the window stood when the instance went: still open, closed just
// before, or closed alone while the instance lived on until the work was
// over and saved.
enum class Window { Open, ClosedFirst, ClosedAlone };

std::string describe(const testing::TestParamInfo<Window>& info) {
    switch (info.param) {
    case Window::Open:
        return "WindowOpen";
    case Window::ClosedFirst:
        return "WindowClosedFirst";
    case Window::ClosedAlone:
        return "WindowClosedAlone";
    }
    return "";
}

// The plain files of a folder, hidden ones included.
std::set<std::string> namesIn(const juce::File& folder) {
    std::set<std::string> names;
    for (const auto& file :
         folder.findChildFiles(juce::File::findFiles, false, "*", juce::File::FollowSymlinks::no))
        names.insert(file.getFileName().toStdString());
    return names;
}

juce::var roomJsonOf(const juce::File& roomFolder) {
    return juce::JSON::parse(roomFolder.getChildFile("room.json"));
}

class SoundWorkAtClose : public testing::TestWithParam<Window> {
protected:
    // A sound of `seconds` in the test folder, stereo at 48 kHz.
    juce::File longSound(int seconds) {
        const juce::File source = sound.folders.folder().getChildFile("long.wav");
        EXPECT_TRUE(test::writeSoundFile(source, false, 48000.0, 16,
                                         test::sineChannels(2, seconds * 48000, 48000.0, 220.0)));
        return source;
    }

    juce::ScopedJuceInitialiser_GUI gui;
    // Closes the window (its part, `owner`) as the parameter says; with the
    // window closed alone, the instance lives on until the gesture no longer
    // loads and the room is on disk.
    template <typename Owner>
    void closeWindow(Owner& owner) {
        if (GetParam() == Window::Open)
            return;
        owner.reset();
        if (GetParam() == Window::ClosedFirst)
            return;
        PluginProcessor& processor = *sound.processor;
        const core::Gesture* gesture = &sound.gesture();
        EXPECT_TRUE(ProcessorWithSound::runUntil([&] {
            return !processor.loadStates.get(gesture) && !processor.room.hasUnsavedChanges();
        })) << "the card still loads, or the room is not saved";
    }

    ProcessorWithSound sound;
};

TEST_P(SoundWorkAtClose, ATrimCommittedAsTheInstanceGoesIsInRoomJsonWithItsNewDryFile) {
    ASSERT_TRUE(sound.created);
    ASSERT_TRUE(sound.importSound(10 * 48000));
    PluginProcessor& processor = *sound.processor;
    juce::MemoryBlock state;
    processor.getStateInformation(state);
    const std::string uuid = sound.uuid();
    const juce::File folder = sound.roomFolder();
    const std::string sample = sound.gesture().getSoundfileValue().get();
    const std::string samplePath =
        test::TestFolders::path(folder.getChildFile("samples").getChildFile(sample));

    auto committer = core::trimFactory().createTrimCommitter(
        std::make_unique<AppDataDirectoryAdapter>(),
        std::make_unique<AudioTrimmerAdapter>(core::modelFactory()),
        std::make_unique<AudioDecoderAdapter>(), processor.appState.getRoomInUseValue(),
        processor.room, processor.soundLoads(), processor.loadStates);
    auto draft = core::modelFactory().createTrimDraft();
    draft->setTrim(0.25f, 0.75f);
    draft->setFades(0.125f, 0.0f);
    std::optional<core::ITrimCommitter::End> told;
    committer->commitInBackground(sound.gesture(), uuid, samplePath, *draft,
                                  [&told](core::ITrimCommitter::End end) { told = end; });
    closeWindow(committer);
    sound.processor.reset();

    if (GetParam() == Window::Open) {
        EXPECT_EQ(told, core::ITrimCommitter::End::applied);
    }
    const juce::var gesture = roomJsonOf(folder)["gestures"][0];
    EXPECT_EQ(static_cast<float>(static_cast<double>(gesture["trimStart"])), 0.25f);
    EXPECT_EQ(static_cast<float>(static_cast<double>(gesture["trimEnd"])), 0.75f);
    EXPECT_EQ(static_cast<float>(static_cast<double>(gesture["fadeIn"])), 0.125f);
    const core::FileNameGenerator names;
    const std::string newDry = names.makeDryFileName(sample, 60, 0.25f, 0.75f, 0.125f, 0.0f);
    EXPECT_EQ(namesIn(folder.getChildFile("dry")), std::set<std::string>{newDry})
        << "the new dry file, and the old one gone with the save";
    EXPECT_EQ(namesIn(folder.getChildFile("samples")), std::set<std::string>{sample});
}

TEST_P(SoundWorkAtClose, AnImportUnderWayAsTheInstanceGoesEndsInRoomJsonOrLeavesNoFile) {
    ASSERT_TRUE(sound.created);
    PluginProcessor& processor = *sound.processor;
    const juce::File folder = sound.roomFolder();
    const juce::File source = longSound(60);
    auto importer = core::storageFactory().createSoundfileImporter(
        std::make_unique<AppDataDirectoryAdapter>(), std::make_unique<AudioDecoderAdapter>(),
        std::make_unique<AudioTrimmerAdapter>(core::modelFactory()),
        std::make_unique<AudioFileConverterAdapter>(), processor.room,
        processor.appState.getRoomInUseValue(), processor.soundLoads(), processor.loadStates);
    std::optional<std::string> told;
    importer->importInBackground(sound.gesture(), test::TestFolders::path(source), 48000.0f, 2,
                                 [&told](const std::string& refusal) { told = refusal; });
    // The copy is in the room: the card has moved on to the dry file.
    const core::Gesture* gesture = &sound.gesture();
    ASSERT_TRUE(ProcessorWithSound::runUntil(
        [&] { return processor.loadStates.get(gesture).value_or(0.0f) > 0.0f; }));
    closeWindow(importer);
    sound.processor.reset();

    const juce::var room = roomJsonOf(folder);
    const std::set<std::string> samples = namesIn(folder.getChildFile("samples"));
    const std::set<std::string> dryFiles = namesIn(folder.getChildFile("dry"));
    const juce::var* named =
        room["samples"].getArray() != nullptr && room["samples"].getArray()->size() == 1
            ? &room["samples"].getArray()->getReference(0)
            : nullptr;
    if (named == nullptr) {
        EXPECT_TRUE(samples.empty()) << "nothing of a cancelled import stays";
        EXPECT_TRUE(dryFiles.empty());
        return;
    }
    const std::string stored = (*named)["uuid"].toString().toStdString();
    EXPECT_EQ(room["gestures"][0]["soundfile"].toString().toStdString(), stored);
    EXPECT_EQ(samples, std::set<std::string>{stored});
    const core::FileNameGenerator names;
    EXPECT_EQ(dryFiles,
              std::set<std::string>{names.makeDryFileName(stored, 60, 0.0f, 1.0f, 0.0f, 0.0f)});
    if (GetParam() == Window::Open) {
        EXPECT_EQ(told, std::string());
    }
}

INSTANTIATE_TEST_SUITE_P(BothWindows, SoundWorkAtClose,
                         testing::Values(Window::Open, Window::ClosedFirst, Window::ClosedAlone),
                         describe);

// Files of the pending kind go when the room opens, unless room.json or a
// copy QEL set aside of it names them (compared as the room reads the names,
// escapes decoded) or an import of this process still writes them; files of
// any other name stay. The copies that count are those QEL makes
// ("room.json.bak", "room.json.bak2" ... "room.json.bak1000"); a file of any
// other name is no copy of QEL's and keeps nothing.
TEST(ImportLeftovers, GoWhenTheRoomOpensUnlessARoomTextNamesThemOrAnImportWritesThem) {
    const juce::ScopedJuceInitialiser_GUI gui;
    ProcessorWithSound maker;
    ASSERT_TRUE(maker.created);
    ASSERT_TRUE(maker.importSound(4800));
    const std::string kept = core::pendingImportName("kept-by-room.wav");
    maker.processor->room.addSample({"kept.wav", 48000.0f, kept, 2});
    juce::MemoryBlock state;
    maker.processor->getStateInformation(state);
    const std::string uuid = maker.uuid();
    const juce::File folder = maker.roomFolder();
    maker.processor.reset();

    // room.json naming the kept file through escapes, as any JSON writer may.
    const juce::File roomJson = folder.getChildFile("room.json");
    const juce::String written = roomJson.loadFileAsString();
    ASSERT_TRUE(written.contains(juce::String(kept)));
    ASSERT_TRUE(roomJson.replaceWithText(
        written.replace(juce::String(kept), juce::String(kept).replace("-", "\\u002d"))));

    const juce::File samples = folder.getChildFile("samples");
    const juce::File dry = folder.getChildFile("dry");
    const std::set<std::string> before = namesIn(samples);
    const std::set<std::string> dryBefore = namesIn(dry);
    struct Copy {
        const char* file;
        bool keeps;
    };
    std::set<std::string> expected = before;
    for (const Copy copy : {Copy{"room.json.bak", true}, Copy{"room.json.bak2", true},
                            Copy{"room.json.bak1000", true}, Copy{"room.json.bak1", false},
                            Copy{"room.json.bak1001", false}, Copy{"room.json.bak.orig", false}}) {
        const std::string name = core::pendingImportName(std::string("named-in-") + copy.file);
        ASSERT_TRUE(folder.getChildFile(copy.file).replaceWithText(
            R"({"samples":[{"name":"a.wav","uuid":")" + name + R"("}]})"));
        ASSERT_TRUE(samples.getChildFile(name).replaceWithText("sound"));
        if (copy.keeps)
            expected.insert(name);
    }
    const std::string busy = core::pendingImportName("still-written.wav");
    const std::string left = core::pendingImportName("left-behind.wav");
    const std::string leftDry = core::pendingImportName("left-behind-60-0.wav");
    for (const std::string& name : {kept, busy, left, std::string("user.wav")})
        ASSERT_TRUE(samples.getChildFile(name).replaceWithText("sound"));
    ASSERT_TRUE(dry.getChildFile(leftDry).replaceWithText("sound"));
    core::noteFileInFlight(uuid, busy);

    PluginProcessor reopened;
    reopened.setStateInformation(uuid.data(), static_cast<int>(uuid.size()));
    core::forgetFileInFlight(uuid, busy);
    ASSERT_EQ(reopened.room.getUuidValue().get(), uuid);
    ASSERT_NE(reopened.room.findSample(kept), nullptr) << "the room read the escaped name";

    expected.insert({kept, busy, "user.wav"});
    EXPECT_EQ(namesIn(samples), expected);
    EXPECT_EQ(namesIn(dry), dryBefore);
}

} // namespace
} // namespace tk::qel
