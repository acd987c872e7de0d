#pragma once

namespace tk::qel::core {

// Hears each edit of what room.json holds as it is made (each step of the
// room's revision), so that work that follows the edits can wake up instead
// of polling the revision. [message thread]
class IRoomEditListener {
public:
    virtual ~IRoomEditListener() = default;
    // Called inside the change that made the edit: do no more than note it.
    virtual void roomEdited() = 0;
};

} // namespace tk::qel::core
