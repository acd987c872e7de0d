#pragma once

namespace tk::qel::core {

// The wall acoustics a material stands for: absorption, high-frequency
// damping and scattering as ratios 0..1, RT60 in seconds.
struct WallMaterialParameters {
    float absorption = 0.0f;
    float hfDamping = 0.0f;
    float scattering = 0.0f;
    float rt60 = 0.0f;

    friend bool operator==(const WallMaterialParameters&, const WallMaterialParameters&) = default;
};

} // namespace tk::qel::core
