#pragma once

#include "core/engine/IGain.h"
#include "core/values/ValueGroupSynchronizer.h"

namespace tk::qel::core {

// Passes a gesture's gain (dB) to its player as a linear factor
// (Gain::decibelsToLinear in double precision, passed as float).
class GestureGainSynchronizer final : public ValueGroupSynchronizer<float, IGain, 1> {
public:
    GestureGainSynchronizer(IValue<float>& gain, IGain& target);
};

} // namespace tk::qel::core
