#pragma once

#include <memory>
#include <set>
#include <string>
#include <vector>

#include <juce_core/juce_core.h>

#include "core/model/room/Room.h"
#include "core/storage/FileNameGenerator.h"
#include "core/storage/IJsonSerializer.h"
#include "core/storage/Uuid.h"
#include "plugin/platform/storage/JsonTextWriter.h"
#include "support/plugin/TestSoundFiles.h"

namespace tk::qel::test {

// A room folder written the way the plug-in leaves one, under a room store
// (`$XDG_DATA_HOME/Talvik/QEL`): one gesture on `key` with a short sine as
// its sample and its dry file, no render yet, and room.json. The file names
// follow the plug-in's own rules, so a test can compute what the renders
// will be called. [message thread]
class PreparedRoom {
public:
    PreparedRoom(const juce::File& store, int channels, int key = 60, int frames = 12000)
        : uuid(core::generateUuid())
        , folder(store.getChildFile(uuid))
        , room(std::make_unique<Json>()) {
        for (const char* sub : {"samples", "dry", "binauralized"})
            ok = folder.getChildFile(sub).createDirectory() && ok;
        room.getNameValue().set("Prepared room");
        room.getRT60Value().set(0.1f);
        const std::string sample = core::generateUuid() + ".wav";
        room.addSample({"tone.wav", 48000.0f, sample, channels});
        const auto sound = sineChannels(channels, frames, 48000.0, 440.0);
        ok = writeSoundFile(folder.getChildFile("samples").getChildFile(sample), false, 48000.0, 32,
                            sound) &&
             ok;
        room.addGesture("Tone", key);
        auto& gesture = room.getGesture(0);
        gesture.getSoundfileValue().set(sample);
        const auto dryName = names.makeDryFileName(sample, key, 0.0f, 1.0f, 0.0f, 0.0f);
        ok = writeSoundFile(folder.getChildFile("dry").getChildFile(dryName), false, 48000.0, 32,
                            sound) &&
             ok;
        firstRender = names.makeBinauralizedFileName(gesture, room);
        ok = folder.getChildFile("room.json").replaceWithText(room.toJson()) && ok;
    }

    juce::File renders() const { return folder.getChildFile("binauralized"); }

    static std::set<std::string> fileNamesIn(const juce::File& dir) {
        std::set<std::string> result;
        for (const auto& file : dir.findChildFiles(juce::File::findFiles, false))
            result.insert(file.getFileName().toStdString());
        return result;
    }

    std::string uuid;
    juce::File folder;
    core::FileNameGenerator names;
    // The name the gesture's first render will have.
    std::string firstRender;
    bool ok = true;

private:
    // room.json as the plug-in writes it; never parsed here.
    class Json final : public core::IJsonSerializer {
    public:
        std::string serialize(const core::JsonValue& value) const override {
            return writeJsonText(value);
        }
        std::optional<core::JsonValue> parse(const std::string&) const override {
            return std::nullopt;
        }
    };

public:
    core::Room room;
};

} // namespace tk::qel::test
