/*
 * Ties the shared clock driver to display frames; driver_, declared first, outlives the callback.
 */
#include "plugin/platform/threads/ClockDisplayWatch.h"

#include "plugin/platform/threads/ClockDriver.h"

namespace tk::qel {

ClockDisplayWatch::ClockDisplayWatch(juce::Component& shown)
    : frames_(&shown, [this] { driver_->wakeThoseInNeed(); }) {}

} // namespace tk::qel
