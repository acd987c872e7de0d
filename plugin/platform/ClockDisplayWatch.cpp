/*
 * Asks the clock driver to wake sleeping clocks whenever frames_ calls back.
 */
#include "plugin/platform/ClockDisplayWatch.h"

#include "plugin/platform/ClockDriver.h"

namespace tk::qel {

ClockDisplayWatch::ClockDisplayWatch(juce::Component& shown)
    : frames_(&shown, [this] { driver_->wakeThoseInNeed(); }) {}

} // namespace tk::qel
