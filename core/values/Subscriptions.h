#pragma once

#include <memory>
#include <vector>

namespace tk::qel::core {

// The registrations an object holds with the subjects it listens to, undone
// in reverse order when it is destroyed: `add(subject, this)` in place of
// `subject.addListener(this)`, and no hand-written destructor. Declared as
// the owner's last member, it unregisters before any other member (an owned
// subject included) goes. It also keeps objects that hold registrations of
// their own, such as the presenters a view builds over its widgets: each is
// destroyed in the same newest-first order, before the widgets go. Message
// thread only, like the subjects.
class Subscriptions {
public:
    Subscriptions() = default;
    Subscriptions(const Subscriptions&) = delete;
    Subscriptions& operator=(const Subscriptions&) = delete;

    ~Subscriptions() { clear(); }

    // Registers `listener` with `subject` and remembers to remove it. Name
    // the listener type when the owner listens through a private base, so
    // that `this` converts where that base is accessible:
    // `add<juce::Button::Listener>(button, this)`.
    template <typename Listener, typename Subject>
    void add(Subject& subject, Listener* listener) {
        subject.addListener(listener);
        entries_.push_back({&subject, listener, &removeFrom<Subject, Listener>});
    }

    // Keeps `owned` until everything added after it is undone, then destroys
    // it; returns it.
    template <typename T>
    T& keep(std::unique_ptr<T> owned) {
        entries_.push_back({owned.get(), nullptr, &destroy<T>});
        return *owned.release();
    }

    // Undoes everything now, newest first, for an owner whose destructor has
    // work that must come after it.
    void clear() {
        while (!entries_.empty()) {
            const Entry entry = entries_.back();
            entries_.pop_back();
            entry.undo(entry.subject, entry.listener);
        }
    }

private:
    struct Entry {
        void* subject;
        void* listener;
        void (*undo)(void* subject, void* listener);
    };

    template <typename Subject, typename Listener>
    static void removeFrom(void* subject, void* listener) {
        static_cast<Subject*>(subject)->removeListener(static_cast<Listener*>(listener));
    }

    template <typename T>
    static void destroy(void* owned, void*) {
        delete static_cast<T*>(owned);
    }

    std::vector<Entry> entries_;
};

} // namespace tk::qel::core
