// Sound files dropped on the cards of a real plug-in instance: imported into
// the room, converted, rendered in the background and written to
// binauralized/; files the card or the importer refuse change nothing.
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include <sys/stat.h>

#include "core/factory/IStorageFactory.h"
#include "core/model/Gesture.h"
#include "plugin/PluginProcessor.h"
#include "plugin/ui/editor/ConfirmationComponent.h"
#include "plugin/ui/gesturelist/GestureComponent.h"
#include "support/Patience.h"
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

    void build() {
        list = std::make_unique<GestureComponent>(
            processor->room, processor->renderStates, confirmation,
            processor->appState.getRoomInUseValue(), test::recordingPopups(log));
        owner.addAndMakeVisible(*list);
        list->setBounds(0, 0, 284, 571);
        owner.setVisible(true);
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
        const auto deadline = std::chrono::steady_clock::now() + test::kBackgroundPatience;
        while (!condition()) {
            if (std::chrono::steady_clock::now() > deadline)
                return false;
            runMessages(20);
        }
        return true;
    }

    test::TestFolders folders;
    std::unique_ptr<PluginProcessor> processor = std::make_unique<PluginProcessor>();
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

TEST_F(GestureListImport, FilesThatAreNotUsableSoundsChangeNothing) {
    processor->room.addGesture("Only", 60);
    build();
    const auto before = test::folderListing(roomFolder());

    const auto textAsWav = folders.folder().getChildFile("text.wav");
    ASSERT_TRUE(textAsWav.replaceWithText("RIFF? no, just text\n"));
    drop(0, textAsWav);
    EXPECT_FALSE(confirmation.isVisible()) << "the card refuses it silently";

    // Chosen in the dialog: the card tells the user itself.
    cardAt(list->table(), 0)->loadButton().triggerClick();
    runMessages();
    ASSERT_TRUE(log.pendingChoice);
    log.pendingChoice(textAsWav);
    EXPECT_EQ(log.unsupportedShown, 1);

    // Forwarded straight to the column (as a file the card could not probe):
    // the importer refuses it and the notice names it.
    list->tableModel().onGestureSoundfileDropped(0, textAsWav);
    ASSERT_TRUE(confirmation.isVisible());
    EXPECT_EQ(confirmation.titleLabel().getText(), "Unsupported soundfile");
    EXPECT_TRUE(confirmation.messageLabel().getText().startsWith("text.wav could not be loaded."));
    confirmation.confirmButton().triggerClick();
    runMessages();

    // A real sound at a rate the importer does not take.
    drop(0, sound("slow.wav", 22050.0, 1));
    EXPECT_TRUE(confirmation.isVisible());
    EXPECT_TRUE(confirmation.messageLabel().getText().startsWith("slow.wav"));

    EXPECT_TRUE(processor->room.getGesture(0).getSoundfileValue().get().empty());
    EXPECT_TRUE(processor->room.getSamples().empty());
    EXPECT_EQ(test::folderListing(roomFolder()), before);
}

// Dragging a crafted AIFF over a card crashed the process or stalled the
// message thread for over a second per read; a named pipe hung it.
TEST_F(GestureListImport, HostileFilesDraggedOverACardAreRefusedAtOnce) {
    processor->room.addGesture("Only", 60);
    build();
    const auto before = test::folderListing(roomFolder());
    const std::vector<std::pair<const char*, std::string>> files{
        {"format-after-audio.aif", test::hostile::aiffFormatAfterAudio()},
        {"format-after-data.wav", test::hostile::wavFormatAfterData()},
        {"comment-bomb.aiff", test::hostile::aiffCommentBomb()},
        {"many-markers.aiff", test::hostile::aiffManyMarkers()},
        {"pipe.wav", {}}};
    for (const auto& [name, bytes] : files) {
        SCOPED_TRACE(name);
        const auto file = folders.folder().getChildFile(name);
        if (bytes.empty())
            ASSERT_EQ(::mkfifo(file.getFullPathName().toRawUTF8(), 0644), 0);
        else
            ASSERT_TRUE(file.replaceWithData(bytes.data(), bytes.size()));
        EXPECT_FALSE(cardAt(list->table(), 0)
                         ->isInterestedInFileDrag(juce::StringArray(file.getFullPathName())));
        drop(0, file);
        EXPECT_FALSE(confirmation.isVisible()) << "the card refuses it silently";
        // Forwarded straight to the column: its probe refuses it too.
        list->tableModel().onGestureSoundfileDropped(0, file);
        EXPECT_TRUE(confirmation.isVisible());
        confirmation.confirmButton().triggerClick();
        runMessages();
    }
    EXPECT_TRUE(processor->room.getGesture(0).getSoundfileValue().get().empty());
    EXPECT_EQ(test::folderListing(roomFolder()), before);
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
