#pragma once

#include <string>

namespace tk::qel::core {

class INotice;

// The title of every refused sound file.
inline constexpr const char* kSoundfileRefusedTitle = "Unsupported soundfile";

// Tells the user that the sound file at `path` cannot be a gesture's sound:
// its file name, the cause (completing "... could not be loaded: "; a bare
// "could not be loaded." without one) and what is taken.
void tellSoundfileRefused(INotice& notice, const std::string& path, const std::string& cause);

} // namespace tk::qel::core
