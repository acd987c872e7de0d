#pragma once

#include <algorithm>
#include <cstddef>
#include <vector>

namespace tk::qel::test {

// The listener list of a view fake, with the views' registration rules: null
// and a listener already registered are ignored, removing an absent one does
// nothing. notify() walks the listeners registered when it begins and skips
// one removed during the walk, so a listener may unregister itself or another
// from inside a call.
template <typename Listener>
class FakeListeners {
public:
    void add(Listener* listener) {
        if (listener != nullptr && !contains(listener))
            list_.push_back(listener);
    }

    void remove(Listener* listener) {
        list_.erase(std::remove(list_.begin(), list_.end(), listener), list_.end());
    }

    bool contains(const Listener* listener) const {
        return std::find(list_.begin(), list_.end(), listener) != list_.end();
    }

    std::size_t size() const { return list_.size(); }
    void clear() { list_.clear(); }

    template <typename Call>
    void notify(Call&& call) {
        const std::vector<Listener*> pass = list_;
        for (Listener* listener : pass) {
            if (contains(listener))
                call(*listener);
        }
    }

private:
    std::vector<Listener*> list_;
};

} // namespace tk::qel::test
