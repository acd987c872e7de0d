#pragma once

namespace tk::qel::core {

// A point normalised to the room: each coordinate runs -1..1 across the room's
// half size around the listener at the origin; x grows to the listener's
// right, y upwards, negative z is in front. Metres = coordinate × room
// dimension on that axis × 0.5. Some functions use the same record for a point
// in metres; they say so.
struct TrajectoryPoint {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;

    // Exact comparison of every field: -0 equals 0, a NaN equals nothing.
    bool operator==(const TrajectoryPoint&) const = default;
};

} // namespace tk::qel::core
