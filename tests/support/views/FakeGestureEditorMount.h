/*
 * Records which gestures are mounted and unmounted, keeping the history apart from the gesture
 * shown now.
 */
#pragma once

#include <vector>

#include "core/presenters/gestureeditor/IGestureEditorMount.h"
#include "support/views/FakeView.h"

namespace tk::qel::test {

struct FakeGestureEditorMountState {
    // Borrowed, not owned: an entry must not be dereferenced once its gesture is destroyed.
    std::vector<core::Gesture*> mounts; // every mount, in order
    int unmountCount = 0;
    core::Gesture* mounted = nullptr; // the gesture shown now; null after unmount
    bool destroyed = false;
};

class FakeGestureEditorMount : public core::IGestureEditorMount,
                               public FakeView<FakeGestureEditorMountState> {
public:
    void mount(core::Gesture& gesture) override {
        s().mounts.push_back(&gesture);
        s().mounted = &gesture;
    }
    void unmount() override {
        ++s().unmountCount;
        // The history stays: mounting A, then B, then unmounting leaves mounts at {A, B}.
        s().mounted = nullptr;
    }
};

} // namespace tk::qel::test
