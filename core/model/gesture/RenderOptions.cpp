/*
 * Holds a gesture's render switches as separate observable values and copies them to and from one
 * plain RenderOptionsData record.
 */
#include "core/model/gesture/RenderOptions.h"

#include "core/factory/IValueFactory.h"

namespace tk::qel::core {

// Start values come from a default-constructed record, so changing a default there changes it here
// too.
RenderOptions::RenderOptions(const IValueFactory& factory)
    : direct_(factory.createBoolValue(RenderOptionsData{}.direct))
    , firstOrder_(factory.createBoolValue(RenderOptionsData{}.firstOrderReflections))
    , secondOrder_(factory.createBoolValue(RenderOptionsData{}.secondOrderReflections))
    , thirdOrder_(factory.createBoolValue(RenderOptionsData{}.thirdOrderReflections))
    , fourthOrder_(factory.createBoolValue(RenderOptionsData{}.fourthOrderReflections))
    , doppler_(factory.createFloatValue(RenderOptionsData{}.doppler)) {}

RenderOptionsData RenderOptions::get() const {
    // Filled by position: the order must follow the record's fields, since two swapped bools would
    // still compile.
    return {direct_->get(),     firstOrder_->get(),  secondOrder_->get(),
            thirdOrder_->get(), fourthOrder_->get(), doppler_->get()};
}

void RenderOptions::set(const RenderOptionsData& options) {
    // A listener called for an early value still reads the old later ones through get().
    direct_->set(options.direct);
    firstOrder_->set(options.firstOrderReflections);
    secondOrder_->set(options.secondOrderReflections);
    thirdOrder_->set(options.thirdOrderReflections);
    fourthOrder_->set(options.fourthOrderReflections);
    doppler_->set(options.doppler);
}

} // namespace tk::qel::core
