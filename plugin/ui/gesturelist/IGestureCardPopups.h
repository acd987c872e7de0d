#pragma once

#include <functional>
#include <memory>

#include <juce_gui_basics/juce_gui_basics.h>

#include "uicore/controls/ColorPalette.h"

namespace tk::qel {

// What a gesture card opens outside itself: the file chooser of its "Load"
// button and the colour palette of its stripe (a chosen file that cannot be
// used is refused by the list's notice, as a dropped one is). The native implementation opens real
// dialogs and a call-out box on the desktop; tests put their own in its place. [message thread]
class IGestureCardPopups {
public:
    virtual ~IGestureCardPopups() = default;
    // Asks for one existing sound file and later calls `chosen` on the message
    // thread with it, or with a default juce::File when the user cancels. A
    // new request replaces one still open, whose function is then never
    // called; so does destroying the popups.
    virtual void chooseSoundfile(std::function<void(const juce::File&)> chosen) = 0;
    // Shows the palette next to `screenArea` (screen coordinates) and hands
    // it over; whoever shows it dismisses it on a click outside.
    virtual void showColourPalette(std::unique_ptr<uicore::ColorPalette> palette,
                                   juce::Rectangle<int> screenArea) = 0;
};

// Makes the popups of one card; an empty function means the native ones.
using GestureCardPopupsFactory = std::function<std::unique_ptr<IGestureCardPopups>()>;

} // namespace tk::qel
