#pragma once

#include "uicore/buttons/IconButton.h"

// The glyph variants of IconButton. Each only chooses its icon, its plate shape
// and whether a click toggles it; they share this one header because each is
// a constructor and nothing else. [message thread]
namespace tk::uicore {

// Transport play: play glyph while off, pause glyph while on; a click toggles.
class PlayPauseButton : public IconButton {
public:
    PlayPauseButton();
};

// Transport stop.
class StopButton : public IconButton {
public:
    StopButton();
};

// Add or zoom in.
class PlusButton : public IconButton {
public:
    PlusButton();
};

// Zoom out or minimise.
class MinusButton : public IconButton {
public:
    MinusButton();
};

// Delete or clear.
class TrashButton : public IconButton {
public:
    TrashButton();
};

// Duplicate.
class CopyButton : public IconButton {
public:
    CopyButton();
};

// Room menu.
class RoomButton : public IconButton {
public:
    RoomButton();
};

// Edit-view switch; a click toggles.
class EditButton : public IconButton {
public:
    EditButton();
};

// Observe-view switch; a click toggles.
class EyeButton : public IconButton {
public:
    EyeButton();
};

// Elevation tab.
class CurveButton : public IconButton {
public:
    CurveButton();
};

// Motion tab and waveform switch.
class WaveformButton : public IconButton {
public:
    WaveformButton();
};

// Stereo-width tab.
class WidthButton : public IconButton {
public:
    WidthButton();
};

// Trim.
class TrimButton : public IconButton {
public:
    TrimButton();
};

// Close.
class CloseButton : public IconButton {
public:
    CloseButton();
};

// Help.
class HelpButton : public IconButton {
public:
    HelpButton();
};

} // namespace tk::uicore
