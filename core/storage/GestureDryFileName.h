#pragma once

#include <string>

namespace tk::qel::core {

class Gesture;
class IFileNameGenerator;

// The name of the gesture's dry file as its soundfile, key and segment
// (trim start, trim end, fade in, fade out) stand now.
std::string gestureDryFileName(const IFileNameGenerator& fileNames, const Gesture& gesture);
// The same with another key in place of the gesture's own: the name the dry
// file takes when the gesture moves to `key`.
std::string gestureDryFileName(const IFileNameGenerator& fileNames, const Gesture& gesture,
                               int key);

} // namespace tk::qel::core
