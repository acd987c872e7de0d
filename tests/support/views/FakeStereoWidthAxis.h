#pragma once

#include <vector>

#include "core/presenters/gestureeditor/width/IStereoWidthAxis.h"
#include "support/views/FakeView.h"

namespace tk::qel::test {

struct FakeStereoWidthAxisState {
    std::vector<float> durations; // every setDuration, in order
    bool destroyed = false;
};

// Records every duration as given (the real axis shows a negative one as 0).
class FakeStereoWidthAxis : public core::IStereoWidthAxis,
                            public FakeView<FakeStereoWidthAxisState> {
public:
    void setDuration(float value) override { s().durations.push_back(value); }
};

} // namespace tk::qel::test
