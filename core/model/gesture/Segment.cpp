/*
 * Creates the four observable values for a gesture's trim and fades, each starting at the initial
 * value of its setting constant.
 */
#include "core/model/gesture/Segment.h"

#include "core/factory/IValueFactory.h"
#include "core/model/gesture/GestureSettings.h"

namespace tk::qel::core {

Segment::Segment(const IValueFactory& factory)
    : trimStart_(factory.createFloatValue(kTrimStart.initial))
    , trimEnd_(factory.createFloatValue(kTrimEnd.initial))
    , fadeIn_(factory.createFloatValue(kFadeIn.initial))
    , fadeOut_(factory.createFloatValue(kFadeOut.initial)) {}

} // namespace tk::qel::core
