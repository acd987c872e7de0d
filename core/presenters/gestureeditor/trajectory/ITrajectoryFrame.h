#pragma once

namespace tk::qel::core {

// The room's floor in the top view, for its frame and scale. [message thread]
class ITrajectoryFrame {
public:
    virtual ~ITrajectoryFrame() = default;
    // Metres.
    virtual void setRoomFootprint(float width, float depth) = 0;
};

} // namespace tk::qel::core
