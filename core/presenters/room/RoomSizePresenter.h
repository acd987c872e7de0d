#pragma once

#include <memory>

#include "core/values/IPresenter.h"
#include "core/values/Subscriptions.h"
#include "core/views/IRoomVisual.h"
#include "core/views/ISlider.h"

namespace tk::qel::core {

// The room editor's 3D preview follows its width, height and depth sliders
// (metres), not the room: it shows the size being edited. [message thread]
class RoomSizePresenter final : public IPresenter, public ISlider::Listener {
public:
    // Registers with the three sliders and shows their values.
    RoomSizePresenter(std::unique_ptr<ISlider> width, std::unique_ptr<ISlider> height,
                      std::unique_ptr<ISlider> depth, std::unique_ptr<IRoomVisual> preview);

    RoomSizePresenter(const RoomSizePresenter&) = delete;
    RoomSizePresenter& operator=(const RoomSizePresenter&) = delete;

    // Any of the three sliders moved.
    void valueChanged(float value) override;

private:
    std::unique_ptr<ISlider> width_;
    std::unique_ptr<ISlider> height_;
    std::unique_ptr<ISlider> depth_;
    std::unique_ptr<IRoomVisual> preview_;
    // Last, so that it unregisters before any other member goes.
    Subscriptions subscriptions_;
};

} // namespace tk::qel::core
