/*
 * Builds one sentence from the file's name and the cause, and passes it to the notice under one of
 * two titles; only the refusal adds which formats are taken.
 */
#include "core/views/SoundfileRefusedNotice.h"

#include <filesystem>

#include "core/platform/IAudioDecoder.h"
#include "core/views/INotice.h"

namespace tk::qel::core {

namespace {

std::string notLoadedText(const std::string& path, const std::string& cause) {
    const std::string fileName = std::filesystem::path(path).filename().string();
    // The full stop is added here, so a cause must come without one: "kick.wav" with "no data"
    // gives "kick.wav could not be loaded: no data."
    const std::string reason = cause.empty() ? "." : ": " + cause + ".";
    return fileName + " could not be loaded" + reason;
}

} // namespace

void tellSoundfileRefused(INotice& notice, const std::string& path, const std::string& cause) {
    // The longest sound named here is the one the readers and importer take.
    static_assert(kMaxSoundSeconds == 600.0);
    notice.notify(kSoundfileRefusedTitle,
                  notLoadedText(path, cause) +
                      "\nUse a mono or stereo .wav or .aiff file at 44.1, 48 or 96 kHz, "
                      "no longer than 10 minutes.",
                  "OK");
}

void tellSoundfileNotLoaded(INotice& notice, const std::string& path, const std::string& cause) {
    notice.notify(kSoundfileNotLoadedTitle, notLoadedText(path, cause), "OK");
}

} // namespace tk::qel::core
