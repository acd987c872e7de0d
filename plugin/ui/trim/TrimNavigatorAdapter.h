#pragma once

#include <string>

#include "core/presenters/trim/ITrimNavigator.h"
#include "plugin/ui/adapters/AdapterListeners.h"
#include "plugin/ui/trim/WaveformCache.h"
#include "uicore/waveform/WaveformScrollBar.h"

namespace tk::qel {

// The trim overlay's overview strip as the presenter's navigator: draws the
// whole cached file and reports the user's view drags, but not the changes
// the presenter itself makes. A file the cache is still reading is drawn
// once it has been read. The widget and the cache must outlive the adapter;
// the widget's callback is cleared when the adapter goes. [message thread]
class TrimNavigatorAdapter final : public core::ITrimNavigator,
                                   private core::SourceSampleCache::Listener {
public:
    TrimNavigatorAdapter(uicore::WaveformScrollBar& navigator, WaveformCache& cache);
    ~TrimNavigatorAdapter() override;
    TrimNavigatorAdapter(const TrimNavigatorAdapter&) = delete;
    TrimNavigatorAdapter& operator=(const TrimNavigatorAdapter&) = delete;

    void showFile(const std::string& path) override;
    void clear() override;
    void setView(float start, float end) override;
    void setMarkedRange(float start, float end) override;
    void addListener(core::ITrimNavigator::Listener* listener) override;
    void removeListener(core::ITrimNavigator::Listener* listener) override;

private:
    void sourceSampleChanged() override;

    uicore::WaveformScrollBar& navigator_;
    WaveformCache& cache_;
    AdapterListeners<core::ITrimNavigator::Listener> listeners_;
    bool updating_ = false;
    // The file asked for while it was being read; empty when none waits.
    std::string waiting_;
};

} // namespace tk::qel
