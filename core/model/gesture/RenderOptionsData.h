#pragma once

namespace tk::qel::core {

// A plain copy of a gesture's render options. Cache file names hash the five
// flags as one byte each and then the four bytes of `doppler`.
struct RenderOptionsData {
    bool direct = true;
    bool firstOrderReflections = true;
    bool secondOrderReflections = true;
    bool thirdOrderReflections = false;
    bool fourthOrderReflections = false;
    float doppler = 100.0f; // percent, 0..100

    // All six fields equal, the float compared exactly.
    bool operator==(const RenderOptionsData&) const = default;
};

} // namespace tk::qel::core
