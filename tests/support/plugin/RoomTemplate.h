#pragma once

#include <string>

#include <juce_core/juce_core.h>

#include "support/plugin/TestFolders.h"

namespace tk::qel::test {

// A finished room folder kept aside once for a whole suite and copied into
// each test's own room store: the slow part of a set-up (a sound imported,
// its render written) is paid once, while every test still starts from the
// same files and nothing one test writes reaches another. [message thread]
class RoomTemplate {
public:
    // Keeps a copy of `room`, a room folder that nothing writes any more
    // (the processor that made it is gone).
    explicit RoomTemplate(const juce::File& room)
        : base_(TestFolders::makeFolder())
        , folder_(base_.getChildFile(room.getFileName()))
        , ok_(room.isDirectory() && room.copyDirectoryTo(folder_)) {}

    ~RoomTemplate() { base_.deleteRecursively(false); }

    RoomTemplate(const RoomTemplate&) = delete;
    RoomTemplate& operator=(const RoomTemplate&) = delete;

    bool ok() const { return ok_; }
    std::string uuid() const { return folder_.getFileName().toStdString(); }
    const juce::File& folder() const { return folder_; }

    // Copies the room into `store` (a test's room store) under its own
    // identifier; whether every file was copied.
    bool copyInto(const juce::File& store) const {
        return ok_ && folder_.copyDirectoryTo(store.getChildFile(folder_.getFileName()));
    }

private:
    juce::File base_;
    juce::File folder_;
    bool ok_;
};

} // namespace tk::qel::test
