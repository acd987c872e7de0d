#pragma once

namespace tk::qel::core {

// Whether the user is in the middle of a drag (a mouse button held down
// anywhere in the program), so that work which must see only finished edits
// waits for its end. [message thread]
class IDragState {
public:
    virtual ~IDragState() = default;
    virtual bool isDragInProgress() const = 0;
};

} // namespace tk::qel::core
