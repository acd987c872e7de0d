#pragma once

#include <memory>
#include <string>

#include "core/values/IPresenter.h"
#include "core/values/IValue.h"
#include "core/values/Subscriptions.h"
#include "core/views/IColorable.h"

namespace tk::qel::core {

// Draws an element (a playhead marker) in the gesture's display colour: its
// own colour, or the palette colour of its key while none is assigned.
// Follows both the colour and the key. [message thread]
class GestureColorPresenter final : public IPresenter,
                                    public IValue<std::string>::Listener,
                                    public IValue<int>::Listener {
public:
    // Registers with the colour, then with the key, and pushes.
    GestureColorPresenter(std::unique_ptr<IColorable> colorable, IValue<std::string>& color,
                          IValue<int>& key);

    GestureColorPresenter(const GestureColorPresenter&) = delete;
    GestureColorPresenter& operator=(const GestureColorPresenter&) = delete;

    void valueChanged(std::string color) override;
    void valueChanged(int key) override;

private:
    void push();

    std::unique_ptr<IColorable> colorable_;
    IValue<std::string>& color_;
    IValue<int>& key_;
    // Last, so that it unregisters before any other member goes.
    Subscriptions subscriptions_;
};

} // namespace tk::qel::core
