#pragma once

#include <memory>
#include <optional>
#include <string>

#include "core/import/IAudioFileConverter.h"
#include "core/import/IAudioTrimmer.h"
#include "core/import/ISoundfileImporter.h"
#include "core/platform/IAppDataDirectory.h"
#include "core/platform/IAudioDecoder.h"
#include "core/values/IValue.h"

namespace tk::qel::core {

class IModelFactory;
class IFileNameGenerator;
class Room;

// The only way a sound enters a room. An import accepts a .wav, .aif or
// .aiff file (extension compared case-blind) of one or two channels at
// exactly 44100, 48000 or 96000 Hz while a room is open and no other instance
// holds it (`roomInUse`, the editor state's flag), and then:
// - stores a private copy in the room's "samples" folder under a fresh
//   identifier plus extension: converted to 48 kHz as ".wav", or at 48 kHz
//   copied with the source's extension as written;
// - writes the untrimmed dry file (trim 0..1, no fades) into "dry" and
//   decodes it; a sound longer than kMaxSoundSeconds is refused;
// - adds the Sample record, points the gesture at it with a reset trim and
//   gives it the decoded dry clip;
// - drops the previous sample's record when no gesture uses it any more; the
//   previous sample and dry files are left for the room saver, which deletes
//   them once a room.json that no longer names them is on disk.
// Any failure, a dry file that does not decode included, removes what the
// import had written and changes neither the room nor the gesture; a refused
// import (a room held elsewhere included) touches no file and creates no
// folder. No room.json is written. Message thread only.
class SoundfileImporter final : public ISoundfileImporter {
public:
    SoundfileImporter(std::unique_ptr<IAppDataDirectory> appData,
                      std::unique_ptr<IAudioDecoder> decoder,
                      std::unique_ptr<IAudioTrimmer> trimmer,
                      std::unique_ptr<IAudioFileConverter> converter, Room& room,
                      const IValue<bool>& roomInUse, const IModelFactory& factory);
    ~SoundfileImporter() override;

    SoundfileImporter(const SoundfileImporter&) = delete;
    SoundfileImporter& operator=(const SoundfileImporter&) = delete;

    bool import(Gesture& gesture, const std::string& sourcePath, float sampleRate,
                int channelCount) override;
    std::string lastRefusal() const override { return refusal_; }

private:
    bool refuse(std::string cause);

    std::unique_ptr<IAppDataDirectory> appData_;
    std::unique_ptr<IAudioDecoder> decoder_;
    std::unique_ptr<IAudioTrimmer> trimmer_;
    std::unique_ptr<IAudioFileConverter> converter_;
    std::unique_ptr<IFileNameGenerator> fileNames_;
    IValue<std::optional<std::string>>& roomUuid_;
    Room& room_;
    const IValue<bool>& roomInUse_;
    std::string refusal_;
};

} // namespace tk::qel::core
