#pragma once

#include "core/engine/IReverbDimensions.h"
#include "core/values/ValueGroupSynchronizer.h"

namespace tk::qel::core {

// Passes the room's size in metres to the live reverb: any change pushes
// width, height and depth.
class ReverbDimensionsSynchronizer final
    : public ValueGroupSynchronizer<float, IReverbDimensions, 3> {
public:
    ReverbDimensionsSynchronizer(IValue<float>& width, IValue<float>& height, IValue<float>& depth,
                                 IReverbDimensions& target);
};

} // namespace tk::qel::core
