#pragma once

#include <memory>

#include "core/import/IAudioTrimmer.h"
#include "core/import/ITrimCommitter.h"
#include "core/platform/IAppDataDirectory.h"
#include "core/platform/IAudioDecoder.h"
#include "core/values/IValue.h"

namespace tk::qel::core {

class IModelFactory;
class IFileNameGenerator;

// A commit, in this order: names the new dry file from the gesture's
// soundfile and key and the draft's trim and fades; cuts the source into it
// through the audio trimmer; decodes it; then sets the segment (trim start,
// trim end, fade in, fade out, each notifying when it changes), makes the
// decoded clip the gesture's dry clip. The previous dry file is left for the
// room saver, which deletes it once a room.json naming the new one is on
// disk. A failed cut changes nothing; a new dry file that does not
// decode is deleted again (unless it is the gesture's current dry file, i.e.
// the draft equals the segment) and changes nothing else. While another
// instance holds the room (`roomInUse`, the editor state's flag) nothing is
// committed: no file is touched and the gesture is unchanged. Keeps no state
// between calls. [message thread]
class TrimCommitter final : public ITrimCommitter {
public:
    TrimCommitter(std::unique_ptr<IAppDataDirectory> appData,
                  std::unique_ptr<IAudioTrimmer> trimmer, std::unique_ptr<IAudioDecoder> decoder,
                  const IValue<bool>& roomInUse, const IModelFactory& factory);
    ~TrimCommitter() override;

    TrimCommitter(const TrimCommitter&) = delete;
    TrimCommitter& operator=(const TrimCommitter&) = delete;

    bool commit(Gesture& gesture, const std::string& roomUuid, const std::string& sourcePath,
                const ITrimDraft& draft) const override;

private:
    std::unique_ptr<IAppDataDirectory> appData_;
    std::unique_ptr<IAudioTrimmer> trimmer_;
    std::unique_ptr<IAudioDecoder> decoder_;
    std::unique_ptr<IFileNameGenerator> fileNames_;
    const IValue<bool>& roomInUse_;
};

} // namespace tk::qel::core
