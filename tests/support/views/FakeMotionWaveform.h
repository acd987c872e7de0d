#pragma once

#include <vector>

#include "core/presenters/gestureeditor/motion/IMotionWaveform.h"
#include "support/views/FakeView.h"

namespace tk::qel::test {

struct FakeMotionWaveformState {
    std::vector<std::vector<std::vector<float>>> waveforms; // every setWaveformData, in order
    bool destroyed = false;
};

// Records what it is told.
class FakeMotionWaveform : public core::IMotionWaveform, public FakeView<FakeMotionWaveformState> {
public:
    void setWaveformData(const std::vector<std::vector<float>>& value) override {
        s().waveforms.push_back(value);
    }
};

} // namespace tk::qel::test
