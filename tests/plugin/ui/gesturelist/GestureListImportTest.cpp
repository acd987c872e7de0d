// Sound files dropped on the cards of a real plug-in instance: imported into
// the room, converted, rendered in the background and written to
// binauralized/; files the card or the importer refuse change nothing.
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <sys/stat.h>

#include "core/factory/IStorageFactory.h"
#include "core/model/gesture/Gesture.h"
#include "plugin/PluginProcessor.h"
#include "plugin/ui/editor/ConfirmationComponent.h"
#include "plugin/ui/gesturelist/GestureComponent.h"
#include "support/Patience.h"
#include "support/platform/QueuedWork.h"
#include "support/plugin/GestureListFixture.h"
#include "support/plugin/HostileSoundFiles.h"
#include "support/plugin/TestSoundFiles.h"

namespace tk::qel {
namespace {

using test::cardAt;
using test::runMessages;

class GestureListImport : public ::testing::Test {
protected:
    GestureListImport() {
        const bool created =
            core::storageFactory()
                .createRoomCreator(std::make_unique<AppDataDirectoryAdapter>(),
                                   std::make_unique<JsonSerializerAdapter>(), processor->room)
                ->create("Import Room");
        EXPECT_TRUE(created);
        owner.setBounds(0, 0, 284, 571);
        owner.addChildComponent(confirmation);
        confirmation.setBounds(owner.getLocalBounds());
    }

    ~GestureListImport() override {
        list.reset();
        owner.removeAllChildren();
    }

    // `inBackground`: as the editor builds it, importing off the message
    // thread through the processor's sound loader.
    void build(bool inBackground = false) {
        list = std::make_unique<GestureComponent>(
            processor->room, processor->renderStates, confirmation,
            processor->appState.getRoomInUseValue(), test::recordingPopups(log),
            inBackground ? &processor->loadStates : nullptr, inBackground ? &queued : nullptr);
        owner.addAndMakeVisible(*list);
        list->setBounds(0, 0, 284, 571);
        owner.setVisible(true);
    }

    // The room's folder without room.json, which the autosave may write
    // meanwhile.
    std::vector<std::string> soundFiles() const {
        auto listing = test::folderListing(roomFolder());
        std::erase_if(listing,
                      [](const std::string& line) { return line.starts_with("room.json"); });
        return listing;
    }

    juce::File roomFolder() const {
        return folders.root().getChildFile(
            juce::String(processor->room.getUuidValue().get().value_or("")));
    }

    juce::File sound(const std::string& name, double rate, int channels) const {
        const auto file = folders.folder().getChildFile("in").getChildFile(juce::String(name));
        (void)file.getParentDirectory().createDirectory();
        EXPECT_TRUE(test::writeSoundFile(file, false, rate, 16,
                                         test::sineChannels(channels, int(rate / 5), rate, 330.0)));
        return file;
    }

    void drop(int row, const juce::File& file) {
        auto* card = cardAt(list->table(), row);
        ASSERT_NE(card, nullptr);
        card->filesDropped(juce::StringArray(file.getFullPathName()), 10, 10);
        runMessages();
    }

    bool waitFor(const std::function<bool()>& condition) {
        return test::runMessagesUntil([&] {
            queued.runAll();
            return condition();
        });
    }

    test::TestFolders folders;
    std::unique_ptr<PluginProcessor> processor = std::make_unique<PluginProcessor>();
    // The import's steps wait here until waitFor runs them, so that the test
    // sees the card before any step has run, and can change the file under
    // an import that has not started.
    test::QueuedWork queued;
    test::PopupLog log;
    juce::Component owner;
    ConfirmationComponent confirmation;
    std::unique_ptr<GestureComponent> list;
};

TEST_F(GestureListImport, DroppedWavsAtEveryRateAndWidthAreImportedAndRendered) {
    struct Case {
        std::string file;
        double rate;
        int channels;
    };
    const std::vector<Case> cases{{"m44.wav", 44100.0, 1}, {"s44.wav", 44100.0, 2},
                                  {"m48.wav", 48000.0, 1}, {"s48.wav", 48000.0, 2},
                                  {"m96.wav", 96000.0, 1}, {"s96.wav", 96000.0, 2}};
    auto& room = processor->room;
    for (std::size_t i = 0; i < cases.size(); ++i)
        room.addGesture("g" + std::to_string(i), 60 + static_cast<int>(i));
    build();
    for (std::size_t i = 0; i < cases.size(); ++i)
        drop(static_cast<int>(i), sound(cases[i].file, cases[i].rate, cases[i].channels));

    for (std::size_t i = 0; i < cases.size(); ++i) {
        const auto& c = cases[i];
        SCOPED_TRACE(c.file);
        auto& gesture = room.getGesture(i);
        ASSERT_FALSE(gesture.getSoundfileValue().get().empty()) << "imported";
        const auto* sample = room.findSample(gesture.getSoundfileValue().get());
        ASSERT_NE(sample, nullptr);
        EXPECT_EQ(sample->numChannels, c.channels);
        auto* card = cardAt(list->table(), static_cast<int>(i));
        ASSERT_NE(card, nullptr);
        EXPECT_TRUE(card->soundfileLabel().getText().startsWith(juce::String(c.file)))
            << card->soundfileLabel().getText();
        EXPECT_TRUE(card->soundfileLabel().getText().contains(c.channels == 1 ? "[m]" : "[s]"));
        EXPECT_TRUE(roomFolder()
                        .getChildFile("samples")
                        .getChildFile(juce::String(gesture.getSoundfileValue().get()))
                        .existsAsFile());
    }
    const auto binauralized = roomFolder().getChildFile("binauralized");
    ASSERT_TRUE(waitFor([&] {
        for (std::size_t i = 0; i < cases.size(); ++i)
            if (room.getGesture(i).getBinauralCache() == nullptr)
                return false;
        return binauralized.getNumberOfChildFiles(juce::File::findFiles, "*.wav") ==
               static_cast<int>(cases.size());
    })) << "every gesture rendered";
    for (std::size_t i = 0; i < cases.size(); ++i) {
        const auto clip = room.getGesture(i).getBinauralCache();
        EXPECT_EQ(clip->getNumChannels(), 2u);
        EXPECT_EQ(clip->getSampleRate(), 48000.0);
    }
    EXPECT_FALSE(confirmation.isVisible()) << "no notice";
}

// Every way a file reaches the list: dropped on a card, chosen with a card's
// load button, dropped on the list beside the cards.
enum class Way { CardDrop, Load, ListDrop };

class GestureListRefusal : public GestureListImport {
protected:
    void deliver(Way way, const juce::File& file) {
        switch (way) {
        case Way::CardDrop:
            drop(0, file);
            break;
        case Way::Load:
            cardAt(list->table(), 0)->loadButton().triggerClick();
            runMessages();
            ASSERT_TRUE(log.pendingChoice);
            log.pendingChoice(file);
            runMessages();
            break;
        case Way::ListDrop:
            ASSERT_TRUE(list->isInterestedInFileDrag(juce::StringArray(file.getFullPathName())));
            list->filesDropped(juce::StringArray(file.getFullPathName()), 10, 560);
            runMessages();
            break;
        }
    }

    // The notice shown, closed again; empty when none is shown. A file refused
    // for what it is is called unsupported.
    juce::String takeNotice(const char* title = "Unsupported soundfile") {
        if (!confirmation.isVisible())
            return {};
        EXPECT_EQ(confirmation.titleLabel().getText(), title);
        const auto text = confirmation.messageLabel().getText();
        confirmation.confirmButton().triggerClick();
        runMessages();
        return text;
    }
};

// A refused file is told in the editor's panel with its real cause, whichever
// way it came, and changes nothing.
TEST_F(GestureListRefusal, EveryWayTellsTheCauseInThePanelAndChangesNothing) {
    processor->room.addGesture("Only", 60);
    build();
    const auto before = soundFiles();
    const auto textAsWav = folders.folder().getChildFile("text.wav");
    ASSERT_TRUE(textAsWav.replaceWithText("RIFF? no, just text\n"));
    const auto category = folders.folder().getChildFile("category.aiff");
    const std::string cate = test::hostile::aiffEmptyCategory();
    ASSERT_EQ(cate.size(), 51u);
    ASSERT_TRUE(category.replaceWithData(cate.data(), cate.size()));
    const auto three = folders.folder().getChildFile("three.wav");
    ASSERT_TRUE(test::writeSoundFile(three, false, 48000.0, 16,
                                     test::sineChannels(3, 4800, 48000.0, 330.0)));
    const auto pipe = folders.folder().getChildFile("pipe.wav");
    ASSERT_EQ(::mkfifo(pipe.getFullPathName().toRawUTF8(), 0644), 0);
    struct Case {
        juce::File file;
        const char* cause;
    };
    const std::vector<Case> cases{
        {textAsWav, "text.wav could not be loaded: it is damaged or not the sound file its name "
                    "says.\nUse a mono or stereo"},
        {category, "category.aiff could not be loaded: it is damaged"},
        {three, "three.wav could not be loaded: it has more than two channels."},
        {pipe, "pipe.wav could not be loaded: it is not a file that can be read."},
        {sound("slow.wav", 22050.0, 1),
         "slow.wav could not be loaded: its sample rate is 22050 Hz."},
        {folders.folder().getChildFile("notes.txt"),
         "notes.txt could not be loaded: it is not a WAV or AIFF sound file."},
    };
    for (const Way way : {Way::CardDrop, Way::Load}) {
        for (const auto& c : cases) {
            SCOPED_TRACE(c.file.getFileName() + " way " + juce::String(static_cast<int>(way)));
            deliver(way, c.file);
            EXPECT_TRUE(takeNotice().startsWith(c.cause));
        }
    }
    deliver(Way::ListDrop, sound("beside.wav", 48000.0, 1));
    EXPECT_EQ(takeNotice("Soundfile not loaded"),
              "beside.wav could not be loaded: drop it on the card of the gesture that should play "
              "it.");
    EXPECT_TRUE(processor->room.getGesture(0).getSoundfileValue().get().empty());
    EXPECT_TRUE(processor->room.getSamples().empty());
    EXPECT_EQ(soundFiles(), before);
}

// Files as common tools write them carry metadata the system does not use;
// their sound is imported whatever they carry, and a 48 kHz file is stored
// unchanged.
TEST_F(GestureListImport, FilesWithMetadataAreImported) {
    const std::vector<std::pair<const char*, std::string>> files{
        {"long-comment.wav", test::hostile::wavWithLongComment()},
        {"cue-points.wav", test::hostile::wavWithCuePoints()},
        {"markers.aiff", test::hostile::aiffWithMarkers()},
        {"mask-bit-31.wav", test::hostile::wavChannelMaskBit31()},
        {"many-markers.aiff", test::hostile::aiffManyMarkers()},
        {"comment-bomb.aiff", test::hostile::aiffCommentBomb()}};
    for (std::size_t i = 0; i < files.size(); ++i)
        processor->room.addGesture("g" + std::to_string(i), 60 + static_cast<int>(i));
    build();
    for (std::size_t i = 0; i < files.size(); ++i) {
        const auto& [name, bytes] = files[i];
        SCOPED_TRACE(name);
        const auto file = folders.folder().getChildFile(name);
        ASSERT_TRUE(file.replaceWithData(bytes.data(), bytes.size()));
        drop(static_cast<int>(i), file);
        ASSERT_TRUE(waitFor([&] {
            return !processor->room.getGesture(i).getSoundfileValue().get().empty();
        })) << confirmation.messageLabel().getText();
        EXPECT_FALSE(confirmation.isVisible());
        const auto& gesture = processor->room.getGesture(i);
        ASSERT_NE(gesture.getAudioCache(), nullptr);
        EXPECT_GT(gesture.getAudioCache()->getNumSamples(), 0u);
        const auto stored = roomFolder().getChildFile("samples").getChildFile(
            juce::String(gesture.getSoundfileValue().get()));
        juce::MemoryBlock kept;
        ASSERT_TRUE(stored.loadFileAsData(kept));
        EXPECT_EQ(std::string(static_cast<const char*>(kept.getData()), kept.getSize()), bytes)
            << "copied unchanged";
    }
}

// A dropped sound froze the window for as long as it took to copy, convert,
// trim and read back (minutes for an hour of sound): the drop now returns at
// once, the card shows how far the import has come, and the sound arrives
// from the background; a refusal found on the way is told when it ends.
TEST_F(GestureListImport, ADroppedSoundIsImportedInTheBackgroundWithItsProgressOnTheCard) {
    processor->room.addGesture("Slow", 60);
    processor->room.addGesture("Fails", 61);
    build(true);
    drop(0, sound("converted.wav", 96000.0, 2));
    auto& gesture = processor->room.getGesture(0);
    auto* card = cardAt(list->table(), 0);
    ASSERT_NE(card, nullptr);
    EXPECT_TRUE(gesture.getSoundfileValue().get().empty()) << "imported within the drop";
    EXPECT_TRUE(card->getStatusText().startsWith("LOADING ")) << card->getStatusText();
    // How far it has come when first shown depends on how fast the machine
    // runs the import beside the drop's messages: from there it only grows.
    std::vector<juce::String> shown{card->getStatusText()};
    ASSERT_TRUE(waitFor([&] {
        const auto text = cardAt(list->table(), 0)->getStatusText();
        if (shown.back() != text)
            shown.push_back(text);
        return !gesture.getSoundfileValue().get().empty();
    }));
    int percent = -1;
    for (const auto& text : shown) {
        if (!text.startsWith("LOADING "))
            continue;
        const int now = text.substring(8).getIntValue();
        EXPECT_GE(now, percent) << text << " after " << percent << "%";
        percent = now;
    }
    EXPECT_FALSE(cardAt(list->table(), 0)->getStatusText().startsWith("LOADING"));
    ASSERT_NE(gesture.getAudioCache(), nullptr);
    EXPECT_EQ(gesture.getAudioCache()->getSampleRate(), 48000.0);
    EXPECT_FALSE(confirmation.isVisible());

    // A file that probes but cannot be stored: removed from under the import.
    const auto vanishing = sound("vanishing.wav", 44100.0, 1);
    auto* second = cardAt(list->table(), 1);
    second->filesDropped(juce::StringArray(vanishing.getFullPathName()), 10, 10);
    ASSERT_TRUE(vanishing.deleteFile());
    ASSERT_TRUE(waitFor([&] { return confirmation.isVisible(); }));
    EXPECT_TRUE(confirmation.messageLabel().getText().startsWith(
        "vanishing.wav could not be loaded: it could not be converted to 48 kHz."));
    EXPECT_TRUE(processor->room.getGesture(1).getSoundfileValue().get().empty());
    EXPECT_FALSE(cardAt(list->table(), 1)->getStatusText().startsWith("LOADING"));
}

TEST_F(GestureListImport, ASoundChosenThroughTheDialogIsImported) {
    processor->room.addGesture("Chosen", 60);
    build();
    cardAt(list->table(), 0)->loadButton().triggerClick();
    runMessages();
    ASSERT_TRUE(log.pendingChoice);
    log.pendingChoice(sound("picked.wav", 48000.0, 2));
    runMessages();
    EXPECT_FALSE(processor->room.getGesture(0).getSoundfileValue().get().empty());
    EXPECT_TRUE(cardAt(list->table(), 0)->soundfileLabel().isVisible());
}

} // namespace
} // namespace tk::qel
