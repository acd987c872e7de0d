#pragma once

#include <algorithm>
#include <functional>
#include <type_traits>
#include <vector>

namespace tk::qel::core {

// How a listener collection orders its members for a notification pass.
enum class ListenerOrder {
    Registration, // in the order they were added
    Address,      // by address (the order of a std::set of pointers)
};

// The listeners of one subject, never owned. [message thread] like the
// subjects that keep them.
//
// add() ignores null and a listener already registered; addRepeated() lets
// one listener hold several registrations (it is then called once per
// registration); remove() drops every registration of a listener.
//
// notify() walks a copy taken when the pass starts and, before each call,
// checks that the listener is still registered: one removed during the pass
// (by itself or another) is not called any more, one added during the pass
// first hears the next one, and the collection may change without
// invalidating the walk. A call that returns bool ends the pass when it
// returns false, without touching the collection again (the call may have
// destroyed the collection's owner). notifyAll() calls everyone registered
// when the pass started, also those removed meanwhile.
template <typename Listener, ListenerOrder order = ListenerOrder::Registration>
class Listeners {
public:
    void add(Listener* listener) {
        if (listener != nullptr && !contains(listener))
            insert(listener);
    }

    void addRepeated(Listener* listener) {
        if (listener != nullptr)
            insert(listener);
    }

    void remove(Listener* listener) {
        members_.erase(std::remove(members_.begin(), members_.end(), listener), members_.end());
    }

    bool contains(const Listener* listener) const {
        if constexpr (order == ListenerOrder::Address)
            return std::binary_search(members_.begin(), members_.end(), listener, Less{});
        else
            return std::find(members_.begin(), members_.end(), listener) != members_.end();
    }

    // Whether `test` holds for one of the listeners; `test` must leave the
    // collection as it is.
    template <typename Test>
    bool anyOf(Test&& test) const {
        return std::any_of(members_.begin(), members_.end(),
                           [&test](const Listener* listener) { return test(*listener); });
    }

    bool empty() const { return members_.empty(); }
    std::size_t size() const { return members_.size(); }
    void clear() { members_.clear(); }

    template <typename Call>
    void notify(Call&& call) {
        const std::vector<Listener*> pass = members_;
        for (Listener* listener : pass) {
            if (!contains(listener))
                continue;
            if constexpr (std::is_same_v<std::invoke_result_t<Call&, Listener&>, bool>) {
                if (!call(*listener))
                    return;
            } else {
                call(*listener);
            }
        }
    }

    template <typename Call>
    void notifyAll(Call&& call) {
        const std::vector<Listener*> pass = members_;
        for (Listener* listener : pass)
            call(*listener);
    }

private:
    using Less = std::less<const Listener*>;

    void insert(Listener* listener) {
        if constexpr (order == ListenerOrder::Address)
            members_.insert(std::upper_bound(members_.begin(), members_.end(), listener, Less{}),
                            listener);
        else
            members_.push_back(listener);
    }

    std::vector<Listener*> members_;
};

// Registration order: the usual case.
template <typename Listener>
using ListenerList = Listeners<Listener, ListenerOrder::Registration>;

// Address order, for the subjects whose passes have always run in it.
template <typename Listener>
using ListenerSet = Listeners<Listener, ListenerOrder::Address>;

} // namespace tk::qel::core
