#pragma once

#include <functional>
#include <string>

namespace tk::qel::core {

class Gesture;
class ITrimDraft;

// Makes a trim draft the gesture's sound: writes the excerpt of the full
// stored sample as the gesture's new dry file and takes the draft into the
// gesture's segment. [message thread]
class ITrimCommitter {
public:
    // How a commit begun by commitInBackground ended.
    enum class End {
        applied,
        // The cut or the reading of the new dry file failed.
        failed,
        // Another instance holds the room.
        roomInUse,
        // The gesture, its sound or key, or the open room changed meanwhile.
        changed,
        // Its sound was being read (an import, the room's opening).
        busy,
    };

    virtual ~ITrimCommitter() = default;
    // `sourcePath` is the full path of the gesture's stored sample. True when
    // the gesture now plays the draft's excerpt. On false (a room another
    // instance holds included) the gesture, its segment and dry clip, and the
    // room's files are as they were. Does not
    // look at ITrimDraft::isCommittable (the caller does) and writes no
    // room.json.
    virtual bool commit(Gesture& gesture, const std::string& roomUuid,
                        const std::string& sourcePath, const ITrimDraft& draft) const = 0;
    // The same commit with the draft's values as they are now, its file steps
    // off the message thread where the committer has a background runner;
    // `done` hears how it ended, on the message thread (at once without a
    // runner), and never after the committer is gone. A later commit of the
    // same gesture replaces one still under way: the earlier one's `done` is
    // not called.
    virtual void commitInBackground(Gesture& gesture, const std::string& roomUuid,
                                    const std::string& sourcePath, const ITrimDraft& draft,
                                    std::function<void(End)> done) = 0;
    // Whether something other than a commit of this committer reads the
    // gesture's sound now (an import, the room's opening): commitInBackground
    // would end at once with End::busy. Never for a committer without a
    // runner. The answer changes only with the load states the committer
    // was given, so a caller that shows it follows those.
    virtual bool isBusy(const Gesture& gesture) const = 0;
};

} // namespace tk::qel::core
