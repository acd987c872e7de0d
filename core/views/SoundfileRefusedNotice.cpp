#include "core/views/SoundfileRefusedNotice.h"

#include <filesystem>

#include "core/platform/IAudioDecoder.h"
#include "core/views/INotice.h"

namespace tk::qel::core {

void tellSoundfileRefused(INotice& notice, const std::string& path, const std::string& cause) {
    // The longest sound named here is the one the readers and importer take.
    static_assert(kMaxSoundSeconds == 600.0);
    const std::string fileName = std::filesystem::path(path).filename().string();
    const std::string reason = cause.empty() ? "." : ": " + cause + ".";
    notice.notify(kSoundfileRefusedTitle,
                  fileName + " could not be loaded" + reason +
                      "\nUse a mono or stereo .wav or .aiff file at 44.1, 48 or 96 kHz, "
                      "no longer than 10 minutes.",
                  "OK");
}

} // namespace tk::qel::core
