/*
 * Makes a stop request and a file's final replacement exclude each other.
 */
#include "plugin/platform/storage/WriteStop.h"

namespace tk::qel {

bool WriteStop::request() {
    const std::lock_guard<std::mutex> hold(lock_);
    requested_.store(true, std::memory_order_release);
    return committed_;
}

bool WriteStop::commit(const std::function<bool()>& replace) {
    const std::lock_guard<std::mutex> hold(lock_);
    if (requested_.load(std::memory_order_acquire))
        return false;
    // Runs under lock_, so `replace` must not call request() or commit() on this object.
    committed_ = replace();
    return committed_;
}

} // namespace tk::qel
