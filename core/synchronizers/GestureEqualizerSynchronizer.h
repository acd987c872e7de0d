#pragma once

#include "core/engine/IEqualizer.h"
#include "core/values/ValueGroupSynchronizer.h"

namespace tk::qel::core {

// Passes a gesture's three equaliser bands (dB) to its player: any change
// pushes low, mid and high, each as 10^(dB / 20) computed in single precision.
class GestureEqualizerSynchronizer final : public ValueGroupSynchronizer<float, IEqualizer, 3> {
public:
    GestureEqualizerSynchronizer(IValue<float>& low, IValue<float>& mid, IValue<float>& high,
                                 IEqualizer& target);
};

} // namespace tk::qel::core
