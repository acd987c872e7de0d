#pragma once

#include "core/engine/IReverbAcoustics.h"
#include "core/values/ValueGroupSynchronizer.h"

namespace tk::qel::core {

// Passes the room's wall acoustics to the live reverb: any change pushes
// absorption, high-frequency damping, scattering (ratios 0..1) and RT60
// (seconds), as they are.
class ReverbAcousticsSynchronizer final
    : public ValueGroupSynchronizer<float, IReverbAcoustics, 4> {
public:
    ReverbAcousticsSynchronizer(IValue<float>& absorption, IValue<float>& hfDamping,
                                IValue<float>& scattering, IValue<float>& rt60,
                                IReverbAcoustics& target);
};

} // namespace tk::qel::core
