#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include "core/views/IShowable.h"

namespace tk::qel {

// The observe view: the room's 3D scene across the whole body. The scene is
// added as a child and takes the view's whole area. [message thread]
class ObserveComponent : public juce::Component, public core::IShowable {
public:
    void setVisible(bool visible) override;
    void resized() override;
};

} // namespace tk::qel
