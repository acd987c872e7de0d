/*
 * Copies values between the sliders and a RoomProperties, pairing them by index, so both must keep
 * the same order.
 */
#include "core/presenters/room/RoomSliders.h"

#include "core/views/ISlider.h"

namespace tk::qel::core {

RoomProperties sliderValuesOf(const RoomSliders& sliders) {
    RoomProperties values{};
    for (std::size_t i = 0; i < kRoomPropertyCount; ++i)
        values[i] = sliders[i]->getValue();
    return values;
}

// Listeners called during the loop can see earlier sliders moved and later ones not yet.
void setSliderValues(RoomSliders& sliders, const RoomProperties& properties) {
    for (std::size_t i = 0; i < kRoomPropertyCount; ++i)
        sliders[i]->setValue(properties[i]);
}

} // namespace tk::qel::core
