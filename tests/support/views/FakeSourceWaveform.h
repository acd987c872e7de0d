#pragma once

#include <optional>
#include <vector>

#include "core/presenters/inspector/ISourceWaveform.h"
#include "support/views/FakeView.h"

namespace tk::qel::test {

struct FakeSourceWaveformState {
    // Every setWaveformData (null as an empty list) and, as no value, every
    // showLoading, in order.
    std::vector<std::optional<std::vector<std::vector<float>>>> waveforms;
    bool destroyed = false;
};

// Records what it is told.
class FakeSourceWaveform : public core::ISourceWaveform, public FakeView<FakeSourceWaveformState> {
public:
    void setWaveformData(std::shared_ptr<const Channels> value) override {
        s().waveforms.emplace_back(value ? *value : Channels{});
    }
    void showLoading() override { s().waveforms.emplace_back(std::nullopt); }
};

} // namespace tk::qel::test
