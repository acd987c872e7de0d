#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/values/Subscriptions.h"

namespace tk::qel::core {
namespace {

// One journal for every step of a teardown, in the order it happened.
using Journal = std::vector<std::string>;

struct Listener {
    virtual ~Listener() = default;
};

// A subject that writes its registrations into the journal and keeps the
// listeners it holds, so a test can see who is still registered.
class Subject {
public:
    Subject(std::string name, Journal& journal)
        : name_(std::move(name))
        , journal_(journal) {}
    void addListener(Listener* listener) { listeners_.push_back(listener); }
    void removeListener(Listener* listener) {
        journal_.push_back("remove from " + name_);
        std::erase(listeners_, listener);
    }
    const std::vector<Listener*>& listeners() const { return listeners_; }

private:
    std::string name_;
    Journal& journal_;
    std::vector<Listener*> listeners_;
};

// Something kept that says when it goes.
class Kept {
public:
    Kept(std::string name, Journal& journal)
        : name_(std::move(name))
        , journal_(journal) {}
    virtual ~Kept() { journal_.push_back("destroy " + name_); }

private:
    std::string name_;
    Journal& journal_;
};

// Something in front of the listener base, so that the base does not sit at
// the object's own address.
struct Front {
    virtual ~Front() = default;
    int value = 0;
};

// Listens through a private base, as the widget adapters do.
class PrivateListener final : public Front, private Listener {
public:
    explicit PrivateListener(Subject& subject) { subscriptions_.add<Listener>(subject, this); }

private:
    Subscriptions subscriptions_;
};

TEST(Subscriptions, RegistrationsAndKeptObjectsAreUndoneNewestFirst) {
    Journal journal;
    Subject a("a", journal);
    Subject b("b", journal);
    Listener listener;
    {
        Subscriptions subscriptions;
        subscriptions.add(a, &listener);
        Kept& first = subscriptions.keep(std::make_unique<Kept>("first", journal));
        subscriptions.add(b, &listener);
        subscriptions.keep(std::make_unique<Kept>("second", journal));
        (void)first;
        EXPECT_EQ(a.listeners(), std::vector<Listener*>{&listener});
        EXPECT_EQ(b.listeners(), std::vector<Listener*>{&listener});
        EXPECT_TRUE(journal.empty()) << "nothing undone while the owner lives";
    }
    EXPECT_EQ(journal,
              (Journal{"destroy second", "remove from b", "destroy first", "remove from a"}));
    EXPECT_TRUE(a.listeners().empty());
    EXPECT_TRUE(b.listeners().empty());
}

// An owner whose destructor has work after the teardown clears first; its
// member then has nothing left to undo, so nothing happens twice.
TEST(Subscriptions, ClearUndoesEverythingAtOnceAndOnlyOnce) {
    Journal journal;
    Subject subject("subject", journal);
    Listener listener;
    {
        Subscriptions subscriptions;
        subscriptions.add(subject, &listener);
        subscriptions.keep(std::make_unique<Kept>("kept", journal));
        subscriptions.clear();
        journal.push_back("after clear");
    }
    EXPECT_EQ(journal, (Journal{"destroy kept", "remove from subject", "after clear"}));
}

TEST(Subscriptions, AListenerBehindAPrivateBaseIsRegisteredAndRemovedAsThatBase) {
    Journal journal;
    Subject subject("subject", journal);
    {
        const PrivateListener listener(subject);
        ASSERT_EQ(subject.listeners().size(), 1u);
        EXPECT_NE(static_cast<const void*>(subject.listeners()[0]),
                  static_cast<const void*>(&listener))
            << "registered as its base";
    }
    EXPECT_TRUE(subject.listeners().empty());
    EXPECT_EQ(journal, Journal{"remove from subject"});
}

} // namespace
} // namespace tk::qel::core
