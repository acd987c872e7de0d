/*
 * Exercises the two listener containers, ListenerList and ListenerSet, through registration,
 * removal and notification passes. The listeners are plain Recorder objects told apart by id, and
 * each test compares the ids heard in a pass, or the number of calls, with what the container's
 * rule predicts.
 */
#include <gtest/gtest.h>

#include <array>
#include <vector>

#include "core/values/Listeners.h"

namespace tk::qel::core {
namespace {

struct Recorder {
    int id = 0;
};

template <typename List>
std::vector<int> pass(List& list) {
    std::vector<int> log;
    list.notify([&](Recorder& r) { log.push_back(r.id); });
    return log;
}

TEST(ListenersTest, AListKeepsRegistrationOrderAndASetAddressOrder) {
    std::array<Recorder, 3> recorders{{{0}, {1}, {2}}};
    ListenerList<Recorder> list;
    ListenerSet<Recorder> set;
    // Registration order 2, 0, 1 differs from address order 0, 1, 2, so the two containers must
    // produce different logs.
    for (int i : {2, 0, 1}) {
        list.add(&recorders[static_cast<std::size_t>(i)]);
        set.add(&recorders[static_cast<std::size_t>(i)]);
    }
    EXPECT_EQ(pass(list), (std::vector{2, 0, 1}));
    EXPECT_EQ(pass(set), (std::vector{0, 1, 2})); // array elements ascend in address
}

TEST(ListenersTest, NullAndSecondRegistrationsAreIgnoredUnlessRepeated) {
    Recorder a{1};
    ListenerList<Recorder> list;
    list.add(nullptr);
    list.add(&a);
    list.add(&a);
    EXPECT_EQ(pass(list), (std::vector{1}));
    list.addRepeated(&a);
    list.addRepeated(nullptr);
    EXPECT_EQ(pass(list), (std::vector{1, 1}));
    list.remove(&a); // every registration
    EXPECT_TRUE(list.empty());
}

// A member removed during a pass is skipped by notify, still called by
// notifyAll; one added during a pass first hears the next.
TEST(ListenersTest, ChangesDuringAPassFollowEachWalksRule) {
    Recorder a{1}, b{2}, c{3};
    ListenerList<Recorder> list;
    list.add(&a);
    list.add(&b);
    const auto walk = [&](bool all) {
        std::vector<int> log;
        const auto call = [&](Recorder& r) {
            log.push_back(r.id);
            if (r.id == 1) {
                list.remove(&b);
                list.add(&c);
            }
        };
        if (all)
            list.notifyAll(call);
        else
            list.notify(call);
        // Puts the list back to a, b, so the second walk starts from the same registrations as the
        // first.
        list.remove(&c);
        list.add(&b);
        return log;
    };
    EXPECT_EQ(walk(false), (std::vector{1}));
    EXPECT_EQ(walk(true), (std::vector{1, 2}));
}

TEST(ListenersTest, ACallReturningFalseEndsThePass) {
    Recorder a{1}, b{2};
    ListenerSet<Recorder> set;
    set.add(&a);
    set.add(&b);
    int calls = 0;
    // The first call raises calls to 1, and 1 < 1 is false, so b is not reached.
    set.notify([&](Recorder&) { return ++calls < 1; });
    EXPECT_EQ(calls, 1);
}

} // namespace
} // namespace tk::qel::core
