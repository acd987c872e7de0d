#pragma once

#include <functional>
#include <memory>
#include <string>

#include <juce_gui_basics/juce_gui_basics.h>

#include "uicore/controls/ComboBoxLookAndFeel.h"

namespace tk::uicore {

// A juce::ComboBox in the kit's own look, with a hook that runs on every
// mouse press that reaches the box, before JUCE decides whether to open the
// popup, so the owner can refresh the items first (for example disable the
// entries that are taken now). A popup opened from the keyboard does not run
// the hook. [message thread]
class ComboBox : public juce::ComboBox {
public:
    explicit ComboBox(const std::string& widgetName);
    ~ComboBox() override;

    void mouseDown(const juce::MouseEvent& event) override;

    std::function<void()> onBeforePopup;

private:
    std::unique_ptr<ComboBoxLookAndFeel> lookAndFeel_;
};

} // namespace tk::uicore
