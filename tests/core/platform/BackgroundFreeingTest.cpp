#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "core/platform/BackgroundFreeing.h"

namespace tk::qel::core {
namespace {

// Far beyond what a loaded machine takes to run a thread: only a freeing that
// never comes reaches it.
constexpr auto kDeadline = std::chrono::seconds(60);

// Records which thread freed each object, in order.
struct Frees {
    std::mutex lock;
    std::condition_variable changed;
    std::vector<std::thread::id> threads;
    std::vector<int> order;

    // Waits until `count` objects are freed; whether they were in time.
    bool waitFor(std::size_t count) {
        std::unique_lock<std::mutex> hold(lock);
        return changed.wait_for(hold, kDeadline, [&] { return order.size() >= count; });
    }
};

struct Tracked {
    Frees* frees;
    int index;
    ~Tracked() {
        const std::lock_guard<std::mutex> hold(frees->lock);
        frees->threads.push_back(std::this_thread::get_id());
        frees->order.push_back(index);
        frees->changed.notify_all();
    }
};

BackgroundFreeing::Owned owned(Frees& frees, int index) {
    return {new Tracked{&frees, index},
            [](const void* p) { delete static_cast<const Tracked*>(p); }};
}

TEST(BackgroundFreeing, FreesWhatItIsHandedOnAnotherThreadInOrder) {
    Frees frees;
    BackgroundFreeing freeing;
    for (int i = 0; i < 3; ++i)
        freeing.free(owned(frees, i));
    ASSERT_TRUE(frees.waitFor(3));
    EXPECT_EQ(frees.order, (std::vector<int>{0, 1, 2}));
    for (const std::thread::id thread : frees.threads)
        EXPECT_NE(thread, std::this_thread::get_id());
}

// Nothing handed is lost or left to a thread that outlives its owner.
TEST(BackgroundFreeing, DestructionFreesEverythingStillWaiting) {
    Frees frees;
    {
        BackgroundFreeing freeing;
        for (int i = 0; i < 100; ++i)
            freeing.free(owned(frees, i));
    }
    const std::lock_guard<std::mutex> hold(frees.lock);
    EXPECT_EQ(frees.order.size(), 100u);
}

} // namespace
} // namespace tk::qel::core
