/*
 * Starts a segment with trim 0 to 1 and both fades at 0, each value made through the factory.
 */
#include "core/model/Segment.h"

#include "core/factory/IValueFactory.h"

namespace tk::qel::core {

Segment::Segment(const IValueFactory& factory)
    : trimStart_(factory.createFloatValue(0.0f))
    , trimEnd_(factory.createFloatValue(1.0f))
    , fadeIn_(factory.createFloatValue(0.0f))
    , fadeOut_(factory.createFloatValue(0.0f)) {}

} // namespace tk::qel::core
