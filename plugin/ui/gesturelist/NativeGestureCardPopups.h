#pragma once

#include <memory>

#include <juce_gui_basics/juce_gui_basics.h>

#include "plugin/ui/gesturelist/IGestureCardPopups.h"

namespace tk::qel {

// The operating system's file chooser ("Select a soundfile", .wav, .aiff and
// .aif, one existing file), an asynchronous warning box, and the palette in a
// call-out box on the desktop. [message thread]
class NativeGestureCardPopups final : public IGestureCardPopups {
public:
    void chooseSoundfile(std::function<void(const juce::File&)> chosen) override;
    void showColourPalette(std::unique_ptr<uicore::ColorPalette> palette,
                           juce::Rectangle<int> screenArea) override;

private:
    std::unique_ptr<juce::FileChooser> chooser_;
};

} // namespace tk::qel
