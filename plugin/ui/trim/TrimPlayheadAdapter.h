#pragma once

#include "core/views/IPlayhead.h"
#include "uicore/waveform/Waveform.h"

namespace tk::qel {

// The trim overlay waveform's playhead as a presenter's playhead; positions
// are ratios of the shown range, clamped to 0..1 so that the line never
// leaves the waveform. The widget must outlive the adapter.
// [message thread]
class TrimPlayheadAdapter final : public core::IPlayhead {
public:
    explicit TrimPlayheadAdapter(uicore::Waveform& waveform)
        : waveform_(waveform) {}

    void setEnabled(bool enabled) override { waveform_.setPlayheadVisibility(enabled); }
    void setPosition(float position) override {
        waveform_.setPlayheadPosition(core::shownPlayheadRatio(position));
    }

private:
    uicore::Waveform& waveform_;
};

} // namespace tk::qel
