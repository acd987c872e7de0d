#pragma once

#include <algorithm>
#include <cstdint>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include <juce_audio_formats/juce_audio_formats.h>

#include "core/curves/PositionTracks.h"
#include "core/model/gesture/Gesture.h"
#include "core/model/room/Room.h"
#include "core/storage/FileNameGenerator.h"
#include "core/storage/Uuid.h"
#include "plugin/platform/storage/JsonSerializerAdapter.h"
#include "support/plugin/TestSoundFiles.h"

namespace tk::qel::test {

// Writes `frames` frames of a stereo (or mono) 16-bit sine at `rate` one
// second at a time, so that a ten-minute file (115 MB at 48 kHz) costs no
// more memory than a second of it. False when the file cannot be written.
inline bool writeLongSineFrames(const juce::File& file, std::int64_t frames, double rate,
                                int channels = 2) {
    file.deleteFile();
    auto stream = std::make_unique<juce::FileOutputStream>(file);
    if (!stream->openedOk())
        return false;
    std::unique_ptr<juce::AudioFormatWriter> writer(juce::WavAudioFormat().createWriterFor(
        stream.get(), rate, static_cast<unsigned int>(channels), 16, {}, 0));
    if (writer == nullptr)
        return false;
    (void)stream.release();
    const auto second = sineChannels(channels, static_cast<int>(rate), rate, 250.0);
    std::vector<const float*> pointers;
    for (const auto& channel : second)
        pointers.push_back(channel.data());
    pointers.push_back(nullptr);
    const auto perWrite = static_cast<std::int64_t>(rate);
    for (std::int64_t written = 0; written < frames; written += perWrite)
        if (!writer->writeFromFloatArrays(pointers.data(), channels,
                                          static_cast<int>(std::min(perWrite, frames - written))))
            return false;
    return true;
}

// `seconds` whole seconds of the sine above.
inline bool writeLongSine(const juce::File& file, int seconds, double rate, int channels = 2) {
    return writeLongSineFrames(file, static_cast<std::int64_t>(seconds * rate), rate, channels);
}

// A room folder under a room store (`$XDG_DATA_HOME/Talvik/QEL`) written as
// the plug-in leaves one: `gestures` gestures on keys 60, 62, ... sharing one
// sample of `seconds` (stereo, 16 bits, 48 kHz) and, when `withDryFiles`,
// each its untrimmed dry file; without them, the room's opening makes them
// again from the sample. With `withRenders`, each gesture's stored render
// (a sine of the render's length) is there too, so the opening reads it
// instead of rendering. [message thread]
class LongSoundRoom {
public:
    LongSoundRoom(const juce::File& store, int gestures, int seconds, bool withDryFiles,
                  bool withRenders = false)
        : uuid(core::generateUuid())
        , folder(store.getChildFile(uuid))
        , sample(core::generateUuid() + ".wav")
        , room(std::make_unique<JsonSerializerAdapter>()) {
        for (const char* sub : {"samples", "dry", "binauralized"})
            ok = folder.getChildFile(sub).createDirectory() && ok;
        room.getNameValue().set("Long sounds");
        room.addSample({"long.wav", 48000.0f, sample, 2});
        const juce::File sampleFile = folder.getChildFile("samples").getChildFile(sample);
        ok = writeLongSine(sampleFile, seconds, 48000.0) && ok;
        for (int g = 0; g < gestures; ++g) {
            const int key = 60 + 2 * g;
            room.addGesture("Long " + std::to_string(g + 1), key);
            room.getGesture(static_cast<std::size_t>(g)).getSoundfileValue().set(sample);
            const std::string dryName = names.makeDryFileName(sample, key, 0.0f, 1.0f, 0.0f, 0.0f);
            dryNames.insert(dryName);
            if (withDryFiles)
                ok = sampleFile.copyFileTo(folder.getChildFile("dry").getChildFile(dryName)) && ok;
        }
        if (withRenders) {
            const std::int64_t blocks =
                (static_cast<std::int64_t>(seconds) * 48000 + kBlockFrames - 1) / kBlockFrames +
                static_cast<std::int64_t>(core::kPositionTrackTailLength);
            const juce::File first =
                folder.getChildFile("binauralized")
                    .getChildFile(names.makeBinauralizedFileName(room.getGesture(0), room));
            ok = writeLongSineFrames(first, blocks * kBlockFrames, 48000.0) && ok;
            for (int g = 1; g < gestures; ++g)
                ok = first.copyFileTo(
                         folder.getChildFile("binauralized")
                             .getChildFile(names.makeBinauralizedFileName(
                                 room.getGesture(static_cast<std::size_t>(g)), room))) &&
                     ok;
        }
        ok = folder.getChildFile("room.json").replaceWithText(room.toJson()) && ok;
    }

    static constexpr std::int64_t kBlockFrames =
        static_cast<std::int64_t>(core::kPositionBlockFrames);

    std::string uuid;
    juce::File folder;
    std::string sample;
    core::FileNameGenerator names;
    // The gestures' dry files, whether written or not.
    std::set<std::string> dryNames;
    core::Room room;
    bool ok = true;
};

} // namespace tk::qel::test
