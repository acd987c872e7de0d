#pragma once

namespace tk::dsp {

// Which embedded response set a database serves. Any value other than
// MinimumPhase selects the measured set.
enum class HrtfPhase : int {
    Measured = 0,
    MinimumPhase = 1,
};

} // namespace tk::dsp
