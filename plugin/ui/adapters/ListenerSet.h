#pragma once

#include <memory>
#include <set>
#include <vector>

namespace tk::qel {

// The listeners of one adapter: distinct pointers ordered by address (null
// and repeated registrations have no effect). A notification walks a copy
// and skips a listener removed meanwhile, so a listener may unregister
// itself or another one, or destroy the adapter, from inside its callback.
// [message thread]
template <typename Listener>
class ListenerSet {
public:
    ListenerSet() = default;
    ~ListenerSet() { *alive_ = false; }
    ListenerSet(const ListenerSet&) = delete;
    ListenerSet& operator=(const ListenerSet&) = delete;

    void add(Listener* listener) {
        if (listener != nullptr)
            listeners_.insert(listener);
    }

    void remove(Listener* listener) { listeners_.erase(listener); }

    bool empty() const noexcept { return listeners_.empty(); }

    // Calls `call(listener)` on every member of a copy of the set that is
    // still registered when its turn comes; stops if the set is destroyed.
    template <typename Call>
    void notify(Call&& call) {
        const auto alive = alive_;
        const std::vector<Listener*> copy(listeners_.begin(), listeners_.end());
        for (auto* listener : copy) {
            if (!*alive)
                return;
            if (listeners_.count(listener) != 0)
                call(*listener);
        }
    }

private:
    std::set<Listener*> listeners_;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

} // namespace tk::qel
