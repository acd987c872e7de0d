#pragma once

#include <string>

namespace tk::qel::core {

class Gesture;
class Room;

// Names of a gesture's derived sound files: the dry file (the imported sound
// trimmed and faded, in the room's "dry" folder) and the binauralized file
// (the finished render, in "binauralized"). Each name is a 64-bit FNV-1a hash
// of every input that produced the file, as 16 lower-case hexadecimal digits
// and ".wav", so a file of the computed name is by construction the right one
// and an unchanged gesture is never rendered twice. Names are part of the room
// folder's format: they must stay bit for bit the same across builds.
class IFileNameGenerator {
public:
    virtual ~IFileNameGenerator() = default;
    virtual std::string makeDryFileName(const std::string& soundfile, int key, float trimStart,
                                        float trimEnd, float fadeIn, float fadeOut) const = 0;
    // From the gesture's soundfile, key, segment, trajectory, motion and width
    // curves and render options and the room's size and absorption.
    virtual std::string makeBinauralizedFileName(const Gesture& gesture,
                                                 const Room& room) const = 0;
};

} // namespace tk::qel::core
