#pragma once

#include <string>

#include "core/presenters/trim/ITrimWaveform.h"
#include "plugin/ui/adapters/AdapterListeners.h"
#include "plugin/ui/trim/WaveformCache.h"
#include "uicore/waveform/Waveform.h"

namespace tk::qel {

// The trim overlay's waveform as the presenter's trim waveform: draws a
// range of the cached file, and reports the user's selection and fade drags,
// but not the changes the presenter itself makes. Makes the selection
// persistent (a click without a drag keeps it). While the cache still reads
// the file, the widget says so, and the range asked for last is drawn once
// the file has been read. The widget and the cache must outlive the adapter;
// the widget's callbacks are cleared when the adapter goes. [message thread]
class WaveformViewAdapter final : public core::ITrimWaveform,
                                  private core::SourceSampleCache::Listener {
public:
    WaveformViewAdapter(uicore::Waveform& waveform, WaveformCache& cache);
    ~WaveformViewAdapter() override;
    WaveformViewAdapter(const WaveformViewAdapter&) = delete;
    WaveformViewAdapter& operator=(const WaveformViewAdapter&) = delete;

    void showFileRange(const std::string& path, float start, float end) override;
    void clear() override;
    void setSelectionEnabled(bool enabled) override;
    void setFadeEnabled(bool enabled) override;
    void setSelection(float start, float end) override;
    void setFade(float fadeIn, float fadeOut) override;
    void addListener(core::ITrimWaveform::Listener* listener) override;
    void removeListener(core::ITrimWaveform::Listener* listener) override;

private:
    void sourceSampleChanged() override;

    uicore::Waveform& waveform_;
    WaveformCache& cache_;
    AdapterListeners<core::ITrimWaveform::Listener> listeners_;
    bool updating_ = false;
    juce::String emptyText_;
    // The range asked for while its file was being read; no path when none waits.
    std::string waitingPath_;
    float waitingStart_ = 0.0f;
    float waitingEnd_ = 1.0f;
};

} // namespace tk::qel
