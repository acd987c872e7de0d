#pragma once

#include <juce_core/juce_core.h>

namespace tk::qel::tools {

// The editor window with the room editor open over a room store of its own
// in the temporary folder, painted headless: <prefix>roomeditor.png (the
// open room's settings), <prefix>roomeditor-new.png (a new room, no name
// yet) and <prefix>roomeditor-notice.png (a name already in use). Says
// whether every image was written.
bool writeRoomEditorSheet(const juce::String& prefix);

} // namespace tk::qel::tools
