#pragma once

#include <vector>

#include "core/views/IProgressBar.h"
#include "support/views/FakeView.h"

namespace tk::qel::test {

struct FakeProgressBarState {
    std::vector<float> progresses; // every setProgress, in order
    bool destroyed = false;
};

// Records every value as given (the real bar clamps it for drawing).
class FakeProgressBar : public core::IProgressBar, public FakeView<FakeProgressBarState> {
public:
    void setProgress(float value) override { s().progresses.push_back(value); }
};

} // namespace tk::qel::test
