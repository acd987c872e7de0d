// A trim committed or a sound dropped just before the instance goes, with the
// real processor, its sound runner and the room on disk: the click is the
// commit, so what it brings is in room.json when the instance is gone, with
// its files or without those the room's next opening makes, and nothing else
// beside them; the close waits for no whole sound's reading, ten-minute
// sounds included; and what an import left behind under its pending names
// goes when the room opens again, unless a room text names it.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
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
#include "core/import/SourceSampleCache.h"
#include "core/platform/IAudioDecoder.h"
#include "core/storage/FileNameGenerator.h"
#include "core/storage/PendingImportFiles.h"
#include "plugin/platform/soundfiles/AudioDecoderAdapter.h"
#include "plugin/platform/soundfiles/AudioFileConverterAdapter.h"
#include "plugin/platform/soundfiles/AudioTrimmerAdapter.h"
#include "plugin/platform/storage/AppDataDirectoryAdapter.h"
#include "plugin/platform/threads/BackgroundWorkAdapter.h"
#include "support/plugin/LongSoundRoom.h"
#include "support/plugin/ProcessorTrimCommitter.h"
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

// Whether every name of `names` is one of `allowed`.
bool allAmong(const std::set<std::string>& names, const std::set<std::string>& allowed) {
    return std::includes(allowed.begin(), allowed.end(), names.begin(), names.end());
}

// An instance as a host restores it: prepared, then given its room.
std::unique_ptr<PluginProcessor> openedInstance(const std::string& uuid) {
    auto processor = std::make_unique<PluginProcessor>();
    processor->prepareToPlay(48000.0, ProcessorWithSound::kBlock);
    processor->setStateInformation(uuid.data(), static_cast<int>(uuid.size()));
    return processor;
}

// Whether the instance's first gesture has its dry clip, read or made, and
// loads nothing more.
bool firstGestureLoaded(PluginProcessor& processor) {
    if (processor.room.getNumGesture() == 0)
        return false;
    const core::Gesture& gesture = processor.room.getGesture(0);
    return !processor.loadStates.get(&gesture) && gesture.getAudioCache() != nullptr;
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

    auto committer = test::makeProcessorTrimCommitter(processor);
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
    EXPECT_TRUE(allAmong(namesIn(folder.getChildFile("dry")), {newDry}))
        << "at most the new dry file, and the old one gone with the save";
    EXPECT_EQ(namesIn(folder.getChildFile("samples")), std::set<std::string>{sample});

    // The next opening makes the dry file when the close stopped its cut, and
    // the gesture plays the trimmed sound.
    auto reopened = openedInstance(uuid);
    ASSERT_TRUE(ProcessorWithSound::runUntil([&] { return firstGestureLoaded(*reopened); }));
    EXPECT_EQ(reopened->room.getGesture(0).getAudioCache()->getNumSamples(), 5u * 48000u);
    EXPECT_EQ(namesIn(folder.getChildFile("dry")), std::set<std::string>{newDry});
}

TEST_P(SoundWorkAtClose, AnImportUnderWayAsTheInstanceGoesEndsInRoomJsonOrLeavesNoFile) {
    ASSERT_TRUE(sound.created);
    PluginProcessor& processor = *sound.processor;
    const std::string uuid = sound.uuid();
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
    const std::string dryName = names.makeDryFileName(stored, 60, 0.0f, 1.0f, 0.0f, 0.0f);
    EXPECT_TRUE(allAmong(dryFiles, {dryName})) << "at most the dry file of the copy";
    if (GetParam() == Window::Open) {
        EXPECT_EQ(told, std::string());
    }

    // The next opening makes the dry file when the close stopped it.
    auto reopened = openedInstance(uuid);
    ASSERT_TRUE(ProcessorWithSound::runUntil([&] { return firstGestureLoaded(*reopened); }));
    EXPECT_EQ(reopened->room.getGesture(0).getAudioCache()->getNumSamples(), 60u * 48000u);
    EXPECT_EQ(namesIn(folder.getChildFile("dry")), std::set<std::string>{dryName});
}

INSTANTIATE_TEST_SUITE_P(BothWindows, SoundWorkAtClose,
                         testing::Values(Window::Open, Window::ClosedFirst, Window::ClosedAlone),
                         describe);

// How long each close below holds the calling thread is measured by the
// benchmark bench_instance_close, beside a busy loop per core too; the tests
// check what the close leaves.
constexpr int kTenMinutes = 600;
constexpr std::size_t kTenMinuteFrames = std::size_t{kTenMinutes} * 48000u;

// Whether every gesture of the instance still waits for its dry clip.
bool anyGestureLoads(PluginProcessor& processor) {
    for (const auto& gesture : processor.room.getGestures())
        if (processor.loadStates.get(gesture.get()))
            return true;
    return false;
}

// A room of three ten-minute sounds just opened, its dry files being read or,
// when missing, made again: the close stops them and leaves every file the
// room names whole, and no other.
TEST(LongSoundWorkAtClose, ThreeTenMinuteSoundsLoadingDoNotHoldTheClose) {
    const juce::ScopedJuceInitialiser_GUI gui;
    for (const bool withDryFiles : {true, false}) {
        SCOPED_TRACE(withDryFiles ? "dry files read" : "dry files made again");
        const test::TestFolders folders;
        const test::LongSoundRoom prepared(folders.root(), 3, kTenMinutes, withDryFiles);
        ASSERT_TRUE(prepared.ok);
        const juce::File folder = prepared.folder;
        const auto sampleSize =
            folder.getChildFile("samples").getChildFile(prepared.sample).getSize();

        auto processor = openedInstance(prepared.uuid);
        ASSERT_EQ(processor->room.getNumGesture(), 3u);
        juce::MessageManager::getInstance()->runDispatchLoopUntil(200);
        ASSERT_TRUE(anyGestureLoads(*processor)) << "the close comes while the sounds load";
        processor.reset();

        const juce::var room = roomJsonOf(folder);
        ASSERT_EQ(room["gestures"].size(), 3);
        for (int g = 0; g < 3; ++g)
            EXPECT_EQ(room["gestures"][g]["soundfile"].toString().toStdString(), prepared.sample);
        EXPECT_EQ(namesIn(folder.getChildFile("samples")), std::set<std::string>{prepared.sample});
        const std::set<std::string> dryFiles = namesIn(folder.getChildFile("dry"));
        if (withDryFiles) {
            EXPECT_EQ(dryFiles, prepared.dryNames);
        } else {
            EXPECT_TRUE(allAmong(dryFiles, prepared.dryNames)) << "no partial or temporary file";
        }
        for (const std::string& name : dryFiles)
            EXPECT_EQ(folder.getChildFile("dry").getChildFile(name).getSize(), sampleSize)
                << name << " is whole";
    }
}

// A trim of a ten-minute sound committed as the instance goes: its segment is
// in room.json at once, and the room's next opening makes its dry file, which
// the gesture then plays.
TEST(LongSoundWorkAtClose, ATrimKeepsItsSegmentAndItsDryFileComesAtTheNextOpening) {
    const juce::ScopedJuceInitialiser_GUI gui;
    const test::TestFolders folders;
    const test::LongSoundRoom prepared(folders.root(), 1, kTenMinutes, true);
    ASSERT_TRUE(prepared.ok);
    const juce::File folder = prepared.folder;
    auto processor = openedInstance(prepared.uuid);
    ASSERT_TRUE(ProcessorWithSound::runUntil([&] { return firstGestureLoaded(*processor); }));

    auto committer = test::makeProcessorTrimCommitter(*processor);
    auto draft = core::modelFactory().createTrimDraft();
    draft->setTrim(0.25f, 0.75f);
    draft->setFades(0.125f, 0.0f);
    const std::string samplePath =
        test::TestFolders::path(folder.getChildFile("samples").getChildFile(prepared.sample));
    committer->commitInBackground(processor->room.getGesture(0), prepared.uuid, samplePath, *draft,
                                  {});
    committer.reset(); // the window closed first, as a host does
    processor.reset();

    const juce::var gesture = roomJsonOf(folder)["gestures"][0];
    EXPECT_EQ(static_cast<float>(static_cast<double>(gesture["trimStart"])), 0.25f);
    EXPECT_EQ(static_cast<float>(static_cast<double>(gesture["trimEnd"])), 0.75f);
    EXPECT_EQ(static_cast<float>(static_cast<double>(gesture["fadeIn"])), 0.125f);
    const std::string newDry =
        prepared.names.makeDryFileName(prepared.sample, 60, 0.25f, 0.75f, 0.125f, 0.0f);
    EXPECT_TRUE(allAmong(namesIn(folder.getChildFile("dry")), {newDry}));
    EXPECT_EQ(namesIn(folder.getChildFile("samples")), std::set<std::string>{prepared.sample});

    auto reopened = openedInstance(prepared.uuid);
    ASSERT_TRUE(ProcessorWithSound::runUntil([&] { return firstGestureLoaded(*reopened); }));
    EXPECT_EQ(reopened->room.getGesture(0).getAudioCache()->getNumSamples(), kTenMinuteFrames / 2);
    EXPECT_EQ(namesIn(folder.getChildFile("dry")), std::set<std::string>{newDry});
}

// A ten-minute sound dropped just before the instance goes: once its copy is
// stored the gesture takes it and the next opening makes its dry file; while
// it is still being converted to 48 kHz, it is cancelled with nothing left.
TEST(LongSoundWorkAtClose, AnImportIsKeptOnceCopiedAndCancelledBeforeWithNothingLeft) {
    const juce::ScopedJuceInitialiser_GUI gui;
    for (const bool copied : {true, false}) {
        SCOPED_TRACE(copied ? "copy stored" : "being converted");
        ProcessorWithSound sound;
        ASSERT_TRUE(sound.created);
        const std::string uuid = sound.uuid();
        const juce::File folder = sound.roomFolder();
        const double rate = copied ? 48000.0 : 44100.0;
        const juce::File source = sound.folders.folder().getChildFile("ten-minutes.wav");
        ASSERT_TRUE(test::writeLongSine(source, kTenMinutes, rate));
        PluginProcessor& processor = *sound.processor;
        auto importer = core::storageFactory().createSoundfileImporter(
            std::make_unique<AppDataDirectoryAdapter>(), std::make_unique<AudioDecoderAdapter>(),
            std::make_unique<AudioTrimmerAdapter>(core::modelFactory()),
            std::make_unique<AudioFileConverterAdapter>(), processor.room,
            processor.appState.getRoomInUseValue(), processor.soundLoads(), processor.loadStates);
        importer->importInBackground(sound.gesture(), test::TestFolders::path(source),
                                     static_cast<float>(rate), 2, {});
        const core::Gesture* gesture = &sound.gesture();
        if (copied) {
            ASSERT_TRUE(ProcessorWithSound::runUntil(
                [&] { return processor.loadStates.get(gesture).value_or(0.0f) > 0.0f; }));
        } else {
            juce::MessageManager::getInstance()->runDispatchLoopUntil(200);
            ASSERT_EQ(processor.loadStates.get(gesture), 0.0f) << "still converting";
        }
        importer.reset();
        sound.processor.reset();

        const juce::var room = roomJsonOf(folder);
        const std::set<std::string> samples = namesIn(folder.getChildFile("samples"));
        if (!copied) {
            EXPECT_EQ(room["samples"].size(), 0);
            EXPECT_TRUE(samples.empty()) << "nothing of a cancelled import stays";
            EXPECT_TRUE(namesIn(folder.getChildFile("dry")).empty());
            continue;
        }
        ASSERT_EQ(room["samples"].size(), 1);
        const std::string stored = room["samples"][0]["uuid"].toString().toStdString();
        EXPECT_EQ(room["gestures"][0]["soundfile"].toString().toStdString(), stored);
        EXPECT_EQ(samples, std::set<std::string>{stored});
        const core::FileNameGenerator names;
        const std::string dryName = names.makeDryFileName(stored, 60, 0.0f, 1.0f, 0.0f, 0.0f);
        EXPECT_TRUE(allAmong(namesIn(folder.getChildFile("dry")), {dryName}));

        auto reopened = openedInstance(uuid);
        ASSERT_TRUE(ProcessorWithSound::runUntil([&] { return firstGestureLoaded(*reopened); }));
        EXPECT_EQ(reopened->room.getGesture(0).getAudioCache()->getNumSamples(), kTenMinuteFrames);
        EXPECT_EQ(namesIn(folder.getChildFile("dry")), std::set<std::string>{dryName});
    }
}

// A room of a ten-minute sound whose render runs, or whose stored render is
// read, as the instance goes: the close stops the render without writing any
// part of it, and a stored render stays whole.
TEST(LongSoundWorkAtClose, ARenderRunningOrReadAtTheCloseLeavesOnlyWholeRenders) {
    const juce::ScopedJuceInitialiser_GUI gui;
    for (const bool stored : {false, true}) {
        SCOPED_TRACE(stored ? "stored render read" : "render running");
        const test::TestFolders folders;
        const test::LongSoundRoom prepared(folders.root(), 1, kTenMinutes, true, stored);
        ASSERT_TRUE(prepared.ok);
        const juce::File renders = prepared.folder.getChildFile("binauralized");
        const std::set<std::string> before = namesIn(renders);
        std::optional<juce::int64> storedSize;
        if (stored)
            storedSize = renders.getChildFile(*before.begin()).getSize();

        auto processor = openedInstance(prepared.uuid);
        const core::Gesture& gesture = processor->room.getGesture(0);
        ASSERT_TRUE(ProcessorWithSound::runUntil([&] {
            return stored ? gesture.getBinauralCache() != nullptr
                          : processor->renderQueue.getRunningItem().has_value();
        }));
        processor.reset();

        EXPECT_EQ(namesIn(renders), before) << "no render file is written or taken away";
        if (storedSize) {
            EXPECT_EQ(renders.getChildFile(*before.begin()).getSize(), *storedSize);
        }
    }
}

// The real decoder, telling how its decodings ended: whole, or given up at
// their runner's stop flag.
class WatchedDecoder final : public core::IAudioDecoder {
public:
    struct Endings {
        std::atomic<int> whole{0};
        std::atomic<int> stopped{0};
    };

    explicit WatchedDecoder(std::shared_ptr<Endings> endings)
        : endings_(std::move(endings)) {}
    std::optional<core::AudioClip> decode(const std::string& path) override {
        std::optional<core::AudioClip> clip = decoder_.decode(path);
        ++(clip ? endings_->whole : endings_->stopped);
        return clip;
    }

private:
    AudioDecoderAdapter decoder_;
    std::shared_ptr<Endings> endings_;
};

// The trim overlay reads the selected gesture's sound on a runner of its own:
// a window closed while it reads a ten-minute sound stops the reading, which
// its closing waits for, not for the whole sound (how long the closing takes
// is measured by bench_instance_close), while the instance lives on.
TEST(LongSoundWorkAtClose, TheWindowsOwnReadingOfATenMinuteSoundDoesNotHoldItsClosing) {
    const juce::ScopedJuceInitialiser_GUI gui;
    const test::TestFolders folders;
    const juce::File source = folders.folder().getChildFile("ten-minutes.wav");
    ASSERT_TRUE(test::writeLongSine(source, kTenMinutes, 48000.0));
    const auto endings = std::make_shared<WatchedDecoder::Endings>();
    auto samples = std::make_unique<core::SourceSampleCache>(
        std::make_unique<WatchedDecoder>(endings), std::make_unique<BackgroundWorkAdapter>());
    EXPECT_EQ(samples->request(test::TestFolders::path(source)), nullptr);
    ASSERT_TRUE(ProcessorWithSound::runUntil([&] { return samples->getDecodeCount() > 0; }));

    samples.reset();
    EXPECT_EQ(endings->stopped.load(), 1) << "the reading ended at the stop flag";
    EXPECT_EQ(endings->whole.load(), 0) << "the closing waited for the whole sound";
}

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
