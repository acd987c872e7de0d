/*
 * Wires three float values to the setters of one target, unconverted, and leaves the pushing to
 * the base class.
 */
#include "core/synchronizers/ReverbDimensionsSynchronizer.h"

namespace tk::qel::core {

// The setter list must follow the order of the value list; the compiler cannot catch width and
// height swapped.
ReverbDimensionsSynchronizer::ReverbDimensionsSynchronizer(IValue<float>& width,
                                                           IValue<float>& height,
                                                           IValue<float>& depth,
                                                           IReverbDimensions& target)
    : ValueGroupSynchronizer({&width, &height, &depth}, target,
                             {&IReverbDimensions::setWidth, &IReverbDimensions::setHeight,
                              &IReverbDimensions::setDepth},
                             asIs) {}

} // namespace tk::qel::core
