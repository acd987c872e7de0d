#pragma once

namespace tk::qel::core {

// A 3D view of the room (the observe view, the room editor's preview).
// [message thread] Sizes in metres; a value equal to the shown one changes
// nothing.
class IRoomVisual {
public:
    virtual ~IRoomVisual() = default;
    virtual void setWidth(float metres) = 0;
    virtual void setHeight(float metres) = 0;
    virtual void setDepth(float metres) = 0;
};

} // namespace tk::qel::core
