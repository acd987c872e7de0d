#pragma once

#include <memory>

#include "core/values/Listeners.h"

namespace tk::qel {

// The listeners of one adapter: the core's address-ordered listener set
// (null and repeated registrations have no effect; a pass walks a copy and
// skips a listener removed meanwhile), plus a liveness flag, so that a
// listener may also destroy the adapter from inside its callback: the pass
// then ends without touching the destroyed set.
// [message thread]
template <typename Listener>
class AdapterListeners {
public:
    AdapterListeners() = default;
    ~AdapterListeners() { *alive_ = false; }
    AdapterListeners(const AdapterListeners&) = delete;
    AdapterListeners& operator=(const AdapterListeners&) = delete;

    void add(Listener* listener) { listeners_.add(listener); }
    void remove(Listener* listener) { listeners_.remove(listener); }
    bool empty() const noexcept { return listeners_.empty(); }

    template <typename Call>
    void notify(Call&& call) {
        const auto alive = alive_;
        listeners_.notify([&](Listener& listener) {
            call(listener);
            return *alive;
        });
    }

private:
    core::ListenerSet<Listener> listeners_;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

} // namespace tk::qel
