/*
 * Checks that the counter sees exactly the pair of calls made on its own thread, and next to
 * nothing of the hundred pairs another thread makes while it lives.
 */
#include <gtest/gtest.h>

#include <new>
#include <thread>

#include "AllocationCounter.h"

namespace tk::dsp {
namespace {

TEST(AllocationCounter, CountsAnAllocationOnThisThread) {
    test::AllocationCounter counter;
    // Direct calls: a new-expression may be elided by the optimiser.
    void* p = ::operator new(16);
    ::operator delete(p);
    EXPECT_EQ(counter.allocations(), 1u);
    EXPECT_EQ(counter.deallocations(), 1u);
}

TEST(AllocationCounter, IgnoresAllocationsOfOtherThreads) {
    test::AllocationCounter counter;
    std::thread other([] {
        for (int i = 0; i < 100; ++i)
            ::operator delete(::operator new(16));
    });
    // Joined first, so that all hundred pairs are done before the count is read.
    other.join();
    EXPECT_LE(counter.allocations(), 1u) << "at most the thread's own start-up state";
}

} // namespace
} // namespace tk::dsp
