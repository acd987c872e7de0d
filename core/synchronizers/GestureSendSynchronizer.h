#pragma once

#include "core/engine/ISend.h"
#include "core/values/ValueGroupSynchronizer.h"

namespace tk::qel::core {

// Passes a gesture's reverb send (dB) to its player as a linear level
// (Gain::decibelsToLinear in double precision, passed as float).
class GestureSendSynchronizer final : public ValueGroupSynchronizer<float, ISend, 1> {
public:
    GestureSendSynchronizer(IValue<float>& send, ISend& target);
};

} // namespace tk::qel::core
