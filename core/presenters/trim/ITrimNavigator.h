#pragma once

#include <string>

namespace tk::qel::core {

// The overview strip of the whole sound file under the trim waveform.
// [message thread] Ratios of the file; the setters report nothing.
// addListener ignores null and a listener already registered; removeListener
// forgets one.
class ITrimNavigator {
public:
    class Listener {
    public:
        virtual ~Listener() = default;
        // The user moved or resized the visible view on the strip.
        virtual void viewChanged(float start, float end) = 0;
    };

    virtual ~ITrimNavigator() = default;
    virtual void showFile(const std::string& path) = 0;
    virtual void clear() = 0;
    // The visible view.
    virtual void setView(float start, float end) = 0;
    // The kept range.
    virtual void setMarkedRange(float start, float end) = 0;
    virtual void addListener(Listener* listener) = 0;
    virtual void removeListener(Listener* listener) = 0;
};

} // namespace tk::qel::core
