/*
 * Records waveform data twice per call: by value, to compare contents, and as the pointer
 * received, to check which object was handed over.
 */
#pragma once

#include <memory>
#include <utility>
#include <vector>

#include "core/presenters/gestureeditor/motion/IMotionWaveform.h"
#include "support/views/FakeView.h"

namespace tk::qel::test {

struct FakeMotionWaveformState {
    std::vector<std::vector<std::vector<float>>> waveforms; // every setWaveformData, in order
    std::vector<std::shared_ptr<const core::IMotionWaveform::Channels>> shared; // as handed over
    bool destroyed = false;
};

// Records what it is told.
class FakeMotionWaveform : public core::IMotionWaveform, public FakeView<FakeMotionWaveformState> {
public:
    void setWaveformData(std::shared_ptr<const Channels> value) override {
        // Copy before the move below empties value; null is stored as an empty list, keeping both
        // vectors aligned by index.
        s().waveforms.push_back(value ? *value : Channels{});
        s().shared.push_back(std::move(value));
    }
};

} // namespace tk::qel::test
