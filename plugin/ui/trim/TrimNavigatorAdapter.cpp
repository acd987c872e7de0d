#include "plugin/ui/trim/TrimNavigatorAdapter.h"

namespace tk::qel {

TrimNavigatorAdapter::TrimNavigatorAdapter(uicore::WaveformScrollBar& navigator,
                                           WaveformCache& cache)
    : navigator_(navigator)
    , cache_(cache) {
    navigator_.onViewChanged = [this](float start, float end) {
        if (!updating_)
            listeners_.notify([&](auto& l) { l.viewChanged(start, end); });
    };
}

TrimNavigatorAdapter::~TrimNavigatorAdapter() {
    navigator_.onViewChanged = nullptr;
}

void TrimNavigatorAdapter::showFile(const std::string& path) {
    const auto channels = cache_.read(path, 0.0f, 1.0f);
    if (channels.empty())
        clear();
    else
        navigator_.setWaveformData(channels);
}

void TrimNavigatorAdapter::clear() {
    navigator_.setWaveformData({});
}

void TrimNavigatorAdapter::setView(float start, float end) {
    updating_ = true;
    navigator_.setView(start, end);
    updating_ = false;
}

void TrimNavigatorAdapter::setMarkedRange(float start, float end) {
    updating_ = true;
    navigator_.setMarkedRange(start, end);
    updating_ = false;
}

void TrimNavigatorAdapter::addListener(core::ITrimNavigator::Listener* listener) {
    listeners_.add(listener);
}

void TrimNavigatorAdapter::removeListener(core::ITrimNavigator::Listener* listener) {
    listeners_.remove(listener);
}

} // namespace tk::qel
