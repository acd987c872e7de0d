/*
 * Logs each waveform in the state shared with the test, and hands back no object to the caller.
 */
#pragma once

#include <memory>
#include <utility>
#include <vector>

#include "core/presenters/gestureeditor/trajectory/ITrajectoryWaveform.h"
#include "support/views/FakeView.h"

namespace tk::qel::test {

struct FakeTrajectoryWaveformState {
    std::vector<std::vector<float>> waveforms; // every setWaveformData, in order
    bool destroyed = false;
};

// Records what it is told.
class FakeTrajectoryWaveform : public core::ITrajectoryWaveform,
                               public FakeView<FakeTrajectoryWaveformState> {
public:
    std::shared_ptr<const void> setWaveformData(std::vector<float> value) override {
        // The parameter is already this call's own vector, so moving it records the samples
        // without a second copy.
        s().waveforms.push_back(std::move(value));
        return nullptr;
    }
};

} // namespace tk::qel::test
