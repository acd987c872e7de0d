#pragma once

#include <vector>

namespace tk::qel::core {

// The registrations an object holds with the subjects it listens to, undone
// in reverse order when it is destroyed: `add(subject, this)` in place of
// `subject.addListener(this)`, and no hand-written destructor. Declared as
// the owner's last member, it unregisters before any other member (an owned
// subject included) goes. Message thread only, like the subjects.
class Subscriptions {
public:
    Subscriptions() = default;
    Subscriptions(const Subscriptions&) = delete;
    Subscriptions& operator=(const Subscriptions&) = delete;

    ~Subscriptions() {
        while (!entries_.empty()) {
            const Entry entry = entries_.back();
            entries_.pop_back();
            entry.remove(entry.subject, entry.listener);
        }
    }

    // Registers `listener` with `subject` and remembers to remove it.
    template <typename Subject, typename Listener>
    void add(Subject& subject, Listener* listener) {
        subject.addListener(listener);
        entries_.push_back({&subject, listener, &removeFrom<Subject, Listener>});
    }

private:
    struct Entry {
        void* subject;
        void* listener;
        void (*remove)(void* subject, void* listener);
    };

    template <typename Subject, typename Listener>
    static void removeFrom(void* subject, void* listener) {
        static_cast<Subject*>(subject)->removeListener(static_cast<Listener*>(listener));
    }

    std::vector<Entry> entries_;
};

} // namespace tk::qel::core
