/*
 * Feeds the strip from the cache and passes the strip's view callback on to the listeners. A file
 * still being read is remembered by its path, and each notification from the shared cache asks for
 * it again until it is no longer loading. The setters raise updating_ while they run, so that a
 * callback they cause is not reported as a drag.
 */
#include "plugin/ui/trim/TrimNavigatorAdapter.h"

#include <utility>

namespace tk::qel {

TrimNavigatorAdapter::TrimNavigatorAdapter(uicore::WaveformScrollBar& navigator,
                                           WaveformCache& cache)
    : navigator_(navigator)
    , cache_(cache) {
    navigator_.onViewChanged = [this](float start, float end) {
        if (!updating_)
            listeners_.notify([&](auto& l) { l.viewChanged(start, end); });
    };
    // Null for a cache that decodes by itself; such a cache never reports a file as loading.
    if (cache_.getShared() != nullptr)
        cache_.getShared()->addListener(this);
}

TrimNavigatorAdapter::~TrimNavigatorAdapter() {
    if (cache_.getShared() != nullptr)
        cache_.getShared()->removeListener(this);
    navigator_.onViewChanged = nullptr;
}

void TrimNavigatorAdapter::showFile(const std::string& path) {
    std::shared_ptr<const WaveformCache::Channels> channels =
        cache_.readPart(path, 0.0f, 1.0f).channels;
    // A file that could not be read does not wait, so notifications do not ask for it again. On a
    // retry, path is waiting_ itself and must not be used after this assignment.
    waiting_ = channels == nullptr && cache_.isLoading(path) ? path : std::string();
    navigator_.setWaveformData(std::move(channels));
}

void TrimNavigatorAdapter::clear() {
    waiting_.clear();
    navigator_.setWaveformData(nullptr);
}

void TrimNavigatorAdapter::sourceSampleChanged() {
    if (!waiting_.empty())
        showFile(waiting_);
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
