#pragma once

namespace tk::qel::core {

// Index into GestureData::mix: the gesture's level, the three equaliser
// bands and the reverb send, all in dB.
enum class MixParameter : int {
    Gain = 0,
    Low = 1,
    Mid = 2,
    High = 3,
    Send = 4,
};

} // namespace tk::qel::core
