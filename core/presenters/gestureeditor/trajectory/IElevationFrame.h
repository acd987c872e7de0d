#pragma once

namespace tk::qel::core {

// The room's height in the side view. [message thread]
class IElevationFrame {
public:
    virtual ~IElevationFrame() = default;
    // Metres.
    virtual void setRoomHeight(float height) = 0;
};

} // namespace tk::qel::core
