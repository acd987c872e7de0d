/*
 * Draws a range of a cached file in the widget and passes its selection and fade callbacks on to
 * the listeners. When the file is still being read, showFileRange keeps the path and range, and
 * the shared cache's notification calls it again with them. A newer request or clear replaces what
 * waits. The setters raise updating_ so that callbacks they cause are dropped.
 */
#include "plugin/ui/trim/WaveformViewAdapter.h"

#include <utility>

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
    // Kept because showFileRange may swap in the loading text; clear and the destructor put this
    // one back.
    emptyText_ = waveform_.getEmptyText();
    if (cache_.getShared() != nullptr)
        cache_.getShared()->addListener(this);
}

WaveformViewAdapter::~WaveformViewAdapter() {
    if (cache_.getShared() != nullptr)
        cache_.getShared()->removeListener(this);
    waveform_.setEmptyText(emptyText_);
    waveform_.onSelectionChanged = nullptr;
    waveform_.onFadeChanged = nullptr;
}

void WaveformViewAdapter::showFileRange(const std::string& path, float start, float end) {
    WaveformCache::Part part = cache_.readPart(path, start, end);
    // No channels can mean still reading or unreadable; only the first shows the loading text and
    // waits.
    const bool loading = part.channels == nullptr && cache_.isLoading(path);
    waitingPath_ = loading ? path : std::string();
    // Stored even when nothing waits, as sourceSampleChanged goes by waitingPath_ alone.
    waitingStart_ = start;
    waitingEnd_ = end;
    waveform_.setEmptyText(loading ? juce::String(uicore::Waveform::kLoadingText) : emptyText_);
    // Moving the channels out leaves part.begin and part.end intact, so the order in which the
    // arguments are evaluated does not matter.
    waveform_.setWaveformData(std::move(part.channels), part.begin, part.end);
}

void WaveformViewAdapter::clear() {
    waitingPath_.clear();
    waveform_.setEmptyText(emptyText_);
    waveform_.setWaveformData(nullptr);
}

void WaveformViewAdapter::sourceSampleChanged() {
    // showFileRange gets waitingPath_ by reference and overwrites it, so it must not use its path
    // after that assignment.
    if (!waitingPath_.empty())
        showFileRange(waitingPath_, waitingStart_, waitingEnd_);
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
