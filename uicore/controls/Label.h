#pragma once

#include <memory>
#include <string>

#include <juce_gui_basics/juce_gui_basics.h>

#include "uicore/controls/LabelLookAndFeel.h"

namespace tk::uicore {

// The views' standard text label: a juce::Label in the kit's font at its
// default height, centred, white unless the view sets a text colour on the
// instance. [message thread]
class Label : public juce::Label {
public:
    Label(const std::string& widgetName, const std::string& text);
    ~Label() override;

private:
    std::unique_ptr<LabelLookAndFeel> lookAndFeel_;
};

} // namespace tk::uicore
