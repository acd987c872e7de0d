/*
 * Asks JUCE's desktop at each call how many pointer sources are dragging.
 */
#include "plugin/platform/desktop/DragStateAdapter.h"

#include <juce_gui_basics/juce_gui_basics.h>

namespace tk::qel {

bool DragStateAdapter::isDragInProgress() const {
    return juce::Desktop::getInstance().getNumDraggingMouseSources() > 0;
}

} // namespace tk::qel
