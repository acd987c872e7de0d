#pragma once

#include <string>

namespace tk::qel::core {

class INotice;

// The title of every sound file refused for what it is.
inline constexpr const char* kSoundfileRefusedTitle = "Unsupported soundfile";
// The title of every sound file that was not loaded for another cause.
inline constexpr const char* kSoundfileNotLoadedTitle = "Soundfile not loaded";

// Tells the user that the sound file at `path` cannot be a gesture's sound:
// its file name, the cause (completing "... could not be loaded: "; a bare
// "could not be loaded." without one) and what is taken.
void tellSoundfileRefused(INotice& notice, const std::string& path, const std::string& cause);

// Tells the user that the sound file at `path` was not loaded for a cause
// that is not the file's own (completing "... could not be loaded: "): its
// file name and the cause, and no word on which files are taken.
void tellSoundfileNotLoaded(INotice& notice, const std::string& path, const std::string& cause);

} // namespace tk::qel::core
