#pragma once

namespace tk::qel::core {

// A room's inner size in metres.
struct RoomDimensions {
    float width = 0.0f;
    float height = 0.0f;
    float depth = 0.0f;

    friend bool operator==(const RoomDimensions&, const RoomDimensions&) = default;
};

} // namespace tk::qel::core
