#pragma once

#include <array>
#include <memory>

#include "core/presets/RoomProperties.h"

namespace tk::qel::core {

class ISlider;

// The room editor's seven sliders, one per room property in the order of
// RoomProperties.
using RoomSliders = std::array<std::unique_ptr<ISlider>, kRoomPropertyCount>;

// The sliders' current values.
RoomProperties sliderValuesOf(const RoomSliders& sliders);
// Moves each slider in turn (each reports a change at once).
void setSliderValues(RoomSliders& sliders, const RoomProperties& properties);

} // namespace tk::qel::core
