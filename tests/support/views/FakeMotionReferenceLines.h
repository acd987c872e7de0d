/*
 * Appends each list of line positions to a state shared with the test, so the whole sequence of
 * calls stays readable after the fake is moved into its owner or destroyed.
 */
#pragma once

#include <vector>

#include "core/presenters/gestureeditor/motion/IMotionReferenceLines.h"
#include "support/views/FakeView.h"

namespace tk::qel::test {

struct FakeMotionReferenceLinesState {
    std::vector<std::vector<float>> lineLists; // every setReferenceLines, in order
    bool destroyed = false;
};

// Records what it is told.
class FakeMotionReferenceLines : public core::IMotionReferenceLines,
                                 public FakeView<FakeMotionReferenceLinesState> {
public:
    void setReferenceLines(const std::vector<float>& value) override {
        s().lineLists.push_back(value);
    }
};

} // namespace tk::qel::test
