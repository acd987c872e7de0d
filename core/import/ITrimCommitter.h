#pragma once

#include <string>

namespace tk::qel::core {

class Gesture;
class ITrimDraft;

// Makes a trim draft the gesture's sound: writes the excerpt of the full
// stored sample as the gesture's new dry file and takes the draft into the
// gesture's segment. [message thread]
class ITrimCommitter {
public:
    virtual ~ITrimCommitter() = default;
    // `sourcePath` is the full path of the gesture's stored sample. True when
    // the gesture now plays the draft's excerpt. On false (a room another
    // instance holds included) the gesture, its segment and dry clip, and the
    // room's files are as they were. Does not
    // look at ITrimDraft::isCommittable (the caller does) and writes no
    // room.json.
    virtual bool commit(Gesture& gesture, const std::string& roomUuid,
                        const std::string& sourcePath, const ITrimDraft& draft) const = 0;
};

} // namespace tk::qel::core
