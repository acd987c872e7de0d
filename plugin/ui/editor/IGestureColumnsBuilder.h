#pragma once

#include <memory>

#include <juce_gui_basics/juce_gui_basics.h>

#include "core/model/gesture/Gesture.h"

namespace tk::qel {

// Builds the two columns the edit view shows for the selected gesture: the
// gesture editor and the inspector. Each column lives until the edit view
// destroys it, before the gesture goes. [message thread]
class IGestureColumnsBuilder {
public:
    virtual ~IGestureColumnsBuilder() = default;
    virtual std::unique_ptr<juce::Component> buildEditor(core::Gesture& gesture) = 0;
    virtual std::unique_ptr<juce::Component> buildInspector(core::Gesture& gesture) = 0;
};

} // namespace tk::qel
