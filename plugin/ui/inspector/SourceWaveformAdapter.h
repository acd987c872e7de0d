#pragma once

#include "core/presenters/inspector/ISourceWaveform.h"
#include "uicore/waveform/Waveform.h"

namespace tk::qel {

// The inspector's source waveform as a presenter's source waveform. The
// widget must outlive the adapter. [message thread]
class SourceWaveformAdapter final : public core::ISourceWaveform {
public:
    explicit SourceWaveformAdapter(uicore::Waveform& waveform)
        : waveform_(waveform) {}

    void setWaveformData(const std::vector<std::vector<float>>& channels) override {
        waveform_.setWaveformData(channels);
    }

private:
    uicore::Waveform& waveform_;
};

} // namespace tk::qel
