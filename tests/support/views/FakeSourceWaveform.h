#pragma once

#include <vector>

#include "core/presenters/inspector/ISourceWaveform.h"
#include "support/views/FakeView.h"

namespace tk::qel::test {

struct FakeSourceWaveformState {
    std::vector<std::vector<std::vector<float>>> waveforms; // every setWaveformData, in order
    bool destroyed = false;
};

// Records what it is told.
class FakeSourceWaveform : public core::ISourceWaveform, public FakeView<FakeSourceWaveformState> {
public:
    void setWaveformData(const std::vector<std::vector<float>>& value) override {
        s().waveforms.push_back(value);
    }
};

} // namespace tk::qel::test
