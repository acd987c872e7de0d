#pragma once

#include "core/engine/IGain.h"
#include "core/values/ValueGroupSynchronizer.h"

namespace tk::qel::core {

// Passes the room's master gain (dB) to the engine's master gain as a linear
// factor (Gain::decibelsToLinear in double precision, passed as float:
// 0 dB gives 1).
class MasterGainSynchronizer final : public ValueGroupSynchronizer<float, IGain, 1> {
public:
    MasterGainSynchronizer(IValue<float>& masterGain, IGain& target);
};

} // namespace tk::qel::core
