#pragma once

#include <memory>

#include "core/values/IPresenter.h"
#include "core/values/IValue.h"
#include "core/values/Subscriptions.h"
#include "core/views/IRoomVisual.h"

namespace tk::qel::core {

// Keeps a 3D room view at the room's size: width, height and depth (metres)
// all three, in that order, at construction and after a change of any.
// [message thread]
class RoomVisualPresenter final : public IPresenter, public IValue<float>::Listener {
public:
    // Registers with the width, height and depth, in that order, and pushes.
    RoomVisualPresenter(std::unique_ptr<IRoomVisual> view, IValue<float>& width,
                        IValue<float>& height, IValue<float>& depth);

    RoomVisualPresenter(const RoomVisualPresenter&) = delete;
    RoomVisualPresenter& operator=(const RoomVisualPresenter&) = delete;

    void valueChanged(float value) override;

private:
    void push();

    std::unique_ptr<IRoomVisual> view_;
    IValue<float>& width_;
    IValue<float>& height_;
    IValue<float>& depth_;
    // Last, so that it unregisters before any other member goes.
    Subscriptions subscriptions_;
};

} // namespace tk::qel::core
