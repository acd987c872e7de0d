#pragma once

#include <functional>
#include <string>

namespace tk::qel::core {

class Gesture;

// Makes a sound file the sound of one gesture of the open room. Message
// thread; synchronous (copies, converts and writes files).
class ISoundfileImporter {
public:
    virtual ~ISoundfileImporter() = default;
    // `sampleRate` and `channelCount` are the source file's own, as read by
    // the caller. True when the gesture now plays a new room sample made from
    // the file; false leaves the room, its files and the gesture as they were.
    virtual bool import(Gesture& gesture, const std::string& sourcePath, float sampleRate,
                        int channelCount) = 0;
    // Why the last import returned false, completing "... could not be
    // loaded: " (e.g. "no room is open"); empty after a success.
    virtual std::string lastRefusal() const = 0;
    // The same import, its files read and written off the message thread
    // where the importer can; `done` is called on the message thread with
    // the refusal (empty after a success), at once for a refused file. It is
    // not called when the importer is destroyed first; the import then still
    // ends, taken by the gesture or cleaned away. Nor is it called for an
    // import overtaken meanwhile (its gesture deleted, its room closed or
    // replaced): nothing was refused, it was cancelled.
    virtual void importInBackground(Gesture& gesture, const std::string& sourcePath,
                                    float sampleRate, int channelCount,
                                    std::function<void(const std::string&)> done) = 0;
};

} // namespace tk::qel::core
