#pragma once

#include <chrono>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <juce_gui_basics/juce_gui_basics.h>

#include "core/factory/Factory.h"
#include "core/import/ISoundfileImporter.h"
#include "core/model/gesture/Gesture.h"
#include "core/rendering/RenderState.h"
#include "core/storage/IRoomCreator.h"
#include "plugin/PluginProcessor.h"
#include "plugin/platform/soundfiles/AudioDecoderAdapter.h"
#include "plugin/platform/soundfiles/AudioFileConverterAdapter.h"
#include "plugin/platform/soundfiles/AudioTrimmerAdapter.h"
#include "plugin/platform/storage/AppDataDirectoryAdapter.h"
#include "plugin/platform/storage/FileReplacement.h"
#include "plugin/platform/storage/JsonSerializerAdapter.h"
#include "support/Patience.h"
#include "support/plugin/MessageLoop.h"
#include "support/plugin/RoomTemplate.h"
#include "support/plugin/TestFolders.h"
#include "support/plugin/TestSoundFiles.h"

namespace tk::qel::test {

// A real plug-in instance (model, engine, render queue and synchronizers)
// with a room created on disk under the test's own XDG_DATA_HOME, one
// gesture on key 60 and, when asked, a sound imported into it through the
// real importer. The processor is prepared at 48 kHz. [message thread]
class ProcessorWithSound {
public:
    static constexpr int kBlock = 512;

    ProcessorWithSound() {
        processor->prepareToPlay(48000.0, kBlock);
        const core::Factory factory;
        created = factory
                      .createRoomCreator(std::make_unique<AppDataDirectoryAdapter>(),
                                         std::make_unique<JsonSerializerAdapter>(), processor->room)
                      ->create("Trim Room");
        processor->room.addGesture("Tone", 60);
        processor->room.getSelectedGestureIndexValue().set(std::size_t{0});
    }

    core::Gesture& gesture() { return processor->room.getGesture(0); }
    std::string uuid() const { return processor->room.getUuidValue().get().value_or(""); }
    juce::File roomFolder() const { return folders.root().getChildFile(uuid()); }

    // Writes a stereo 48 kHz 16-bit WAV of `frames` frames into the test
    // folder and imports it into the gesture; true when the import worked.
    bool importSound(int frames, int channels = 2) {
        const juce::File source = folders.folder().getChildFile("source.wav");
        if (!writeSoundFile(source, false, 48000.0, 16,
                            sineChannels(channels, frames, 48000.0, 440.0)))
            return false;
        const core::Factory factory;
        auto importer = factory.createSoundfileImporter(
            std::make_unique<AppDataDirectoryAdapter>(), std::make_unique<AudioDecoderAdapter>(),
            std::make_unique<AudioTrimmerAdapter>(core::modelFactory()),
            std::make_unique<AudioFileConverterAdapter>(), processor->room,
            processor->appState.getRoomInUseValue());
        return importer->import(gesture(), TestFolders::path(source), 48000.0f, channels);
    }

    // Opens a copy of `prepared` in this instance's room store, as a host
    // restoring a session would, and selects its first gesture; true when
    // it opened with its one gesture.
    bool openCopyOf(const RoomTemplate& prepared) {
        if (!prepared.copyInto(folders.root()))
            return false;
        const std::string id = prepared.uuid();
        processor->setStateInformation(id.data(), static_cast<int>(id.size()));
        if (uuid() != id || processor->room.getNumGesture() != 1)
            return false;
        processor->room.getSelectedGestureIndexValue().set(std::size_t{0});
        // The sound is read in the background, and its stored render found
        // once it is there.
        return runUntil([this] { return processor->isRoomSettled(); });
    }

    // A room whose one gesture has a stereo sound of `frames` frames
    // imported and rendered, with room.json written, kept aside for the
    // tests of a suite (ok() is false when any step failed).
    static std::unique_ptr<RoomTemplate> importedTemplate(int frames) {
        ProcessorWithSound maker;
        const bool made =
            maker.created && maker.importSound(frames) && runUntil([&maker] {
                return maker.renderQueueIdle() && maker.filesIn("binauralized").size() == 1;
            });
        // A host saving its session: this writes room.json.
        juce::MemoryBlock state;
        maker.processor->getStateInformation(state);
        const juce::File folder = maker.roomFolder();
        maker.processor.reset();
        return std::make_unique<RoomTemplate>(made ? folder : juce::File());
    }

    core::RenderState renderState() { return processor->renderStates.get(&gesture()); }

    // Runs the message loop until `done` holds; whether it held (see
    // runMessagesUntil).
    template <typename Condition>
    static bool runUntil(Condition&& done,
                         std::chrono::steady_clock::duration patience = kBackgroundPatience) {
        return runMessagesUntil(std::forward<Condition>(done), patience);
    }

    // Whether no render is queued or running for any gesture.
    bool renderQueueIdle() const {
        return !processor->renderQueue.getRunningItem() &&
               processor->renderQueue.getWaitingItems().empty();
    }

    // The finished files of a folder of the room: a file still being written
    // (the hidden temporary it is renamed from) is none of them, however long
    // a loaded machine takes to finish it.
    std::vector<juce::File> filesIn(const char* subfolder) const {
        auto found = roomFolder().getChildFile(subfolder).findChildFiles(
            juce::File::findFiles, false, "*", juce::File::FollowSymlinks::no);
        std::vector<juce::File> files;
        for (const auto& file : found)
            if (!isTemporaryFileName(file.getFileName().toStdString()))
                files.push_back(file);
        return files;
    }

    TestFolders folders;
    std::unique_ptr<PluginProcessor> processor = std::make_unique<PluginProcessor>();
    bool created = false;
};

} // namespace tk::qel::test
