#pragma once

#include <string>

namespace tk::qel::core {

// The trim overlay's waveform. [message thread] The setters report nothing.
// addListener ignores null and a listener already registered; removeListener
// forgets one.
class ITrimWaveform {
public:
    class Listener {
    public:
        virtual ~Listener() = default;
        // The user changed the selection (ratios of the shown range).
        virtual void selectionChanged(float start, float end) = 0;
        // The user changed a fade (ratios of the selection).
        virtual void fadeChanged(float fadeIn, float fadeOut) = 0;
    };

    virtual ~ITrimWaveform() = default;
    // Draws the part start..end (ratios of the file) of the sound file at
    // `path`, or nothing when the file cannot be read.
    virtual void showFileRange(const std::string& path, float start, float end) = 0;
    virtual void clear() = 0;
    virtual void setSelectionEnabled(bool enabled) = 0;
    virtual void setFadeEnabled(bool enabled) = 0;
    // Ratios of the shown range.
    virtual void setSelection(float start, float end) = 0;
    // Ratios of the selection (the kept part).
    virtual void setFade(float fadeIn, float fadeOut) = 0;
    virtual void addListener(Listener* listener) = 0;
    virtual void removeListener(Listener* listener) = 0;
};

} // namespace tk::qel::core
