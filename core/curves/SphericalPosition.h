#pragma once

namespace tk::qel::core {

// A source position for the binaural renderer, one per 256-frame block.
struct SphericalPosition {
    float azimuth = 0.0f;   // degrees, 0 straight ahead, 90 to the right, 0..360
    float elevation = 0.0f; // degrees, positive upwards
    float distance = 0.0f;  // metres from the centre of the listener's head
};

} // namespace tk::qel::core
