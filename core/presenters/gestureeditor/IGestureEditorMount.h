#pragma once

namespace tk::qel::core {

class Gesture;

// The place of the gesture editor and the inspector. [message thread]
class IGestureEditorMount {
public:
    virtual ~IGestureEditorMount() = default;
    // Builds the editor and the inspector for the gesture, replacing any
    // previous ones. The gesture must outlive them (until the next mount or
    // unmount).
    virtual void mount(Gesture& gesture) = 0;
    // Removes them and shows the empty editor area.
    virtual void unmount() = 0;
};

} // namespace tk::qel::core
