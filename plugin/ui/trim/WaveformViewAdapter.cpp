#include "plugin/ui/trim/WaveformViewAdapter.h"

namespace tk::qel {

WaveformViewAdapter::WaveformViewAdapter(uicore::Waveform& waveform, WaveformCache& cache)
    : waveform_(waveform)
    , cache_(cache) {
    waveform_.setSelectionPersistent(true);
    waveform_.onSelectionChanged = [this](float start, float end) {
        if (!updating_)
            listeners_.notify([&](auto& l) { l.selectionChanged(start, end); });
    };
    waveform_.onFadeChanged = [this](float fadeIn, float fadeOut) {
        if (!updating_)
            listeners_.notify([&](auto& l) { l.fadeChanged(fadeIn, fadeOut); });
    };
}

WaveformViewAdapter::~WaveformViewAdapter() {
    waveform_.onSelectionChanged = nullptr;
    waveform_.onFadeChanged = nullptr;
}

void WaveformViewAdapter::showFileRange(const std::string& path, float start, float end) {
    const auto channels = cache_.read(path, start, end);
    if (channels.empty())
        clear();
    else
        waveform_.setWaveformData(channels);
}

void WaveformViewAdapter::clear() {
    waveform_.setWaveformData({});
}

void WaveformViewAdapter::setSelectionEnabled(bool enabled) {
    waveform_.setSelectionEnabled(enabled);
}

void WaveformViewAdapter::setFadeEnabled(bool enabled) {
    waveform_.setFadeEnabled(enabled);
}

void WaveformViewAdapter::setSelection(float start, float end) {
    updating_ = true;
    waveform_.setSelection(start, end);
    updating_ = false;
}

void WaveformViewAdapter::setFade(float fadeIn, float fadeOut) {
    updating_ = true;
    waveform_.setFade(fadeIn, fadeOut);
    updating_ = false;
}

void WaveformViewAdapter::addListener(core::ITrimWaveform::Listener* listener) {
    listeners_.add(listener);
}

void WaveformViewAdapter::removeListener(core::ITrimWaveform::Listener* listener) {
    listeners_.remove(listener);
}

} // namespace tk::qel
