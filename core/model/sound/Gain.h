#pragma once

namespace tk::qel::core {

// Level conversions between decibels (the model's unit) and linear amplitude
// factors (the engine's unit). Stateless.
class Gain {
public:
    Gain() = delete;

    // 10^(dB / 20).
    static double decibelsToLinear(double decibels);
    // floorDb for x at or below 10^(floorDb / 20) (zero and negative x
    // included); otherwise 20 · log10(x).
    static double linearToDecibels(double linear, double floorDb);
};

} // namespace tk::qel::core
