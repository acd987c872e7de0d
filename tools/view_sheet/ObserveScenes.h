#pragma once

#include <juce_core/juce_core.h>

// The observe scene (OpenGL) with a few sounding gestures from three camera
// angles, read back from the X display: <prefix>observe-<angle>.png. Needs a
// display with OpenGL (run under Xvfb) and ImageMagick's `import`; without
// a display it writes nothing and succeeds.
bool writeObserveScenes(const juce::String& prefix);
