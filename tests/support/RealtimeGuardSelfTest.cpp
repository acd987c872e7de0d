// The counting hooks of RealtimeGuard and the proof that they work, compiled
// into every test executable that links the CMake target qel_realtime_guard
// (exactly once each): a real-time check whose guard could not fail would pass
// for the wrong reason.
#include "support/RealtimeGuardHooks.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <mutex>
#include <thread>

#include "support/RealtimeGuard.h"

// Each executable names the suite after itself (qel_realtime_guard defines
// it), so that CTest lists its self-test apart from the others'.
#ifndef QEL_REALTIME_GUARD_SUITE
#define QEL_REALTIME_GUARD_SUITE RealtimeGuardTest
#endif

namespace tk::qel::test {
namespace {

// Keeps the optimiser from dropping a result.
template <typename T>
void keep(const T& value) {
    asm volatile("" : : "g"(&value) : "memory");
}

TEST(QEL_REALTIME_GUARD_SUITE, TheGuardSeesAnAllocationAFreeAndALock) {
    std::mutex mutex;
    std::size_t allocations = 0;
    std::size_t deallocations = 0;
    std::size_t locks = 0;
    {
        RealtimeGuard guard;
        // Direct calls: a new-expression may be elided by the optimiser.
        void* p = ::operator new(16);
        ::operator delete(p);
        mutex.lock();
        mutex.unlock();
        allocations = guard.allocations();
        deallocations = guard.deallocations();
        locks = guard.locks();
    }
    EXPECT_GE(allocations, 1u);
    EXPECT_GE(deallocations, 1u);
    if (kRealtimeGuardSeesLocks) {
        EXPECT_GE(locks, 1u);
    }
}

TEST(QEL_REALTIME_GUARD_SUITE, TheGuardSeesTheCAllocator) {
    if (!kRealtimeGuardSeesMalloc)
        GTEST_SKIP() << "the sanitizer owns malloc and free in this build";
    std::size_t allocations = 0;
    std::size_t deallocations = 0;
    {
        RealtimeGuard guard;
        void* p = std::malloc(32);
        keep(p);
        std::free(p);
        allocations = guard.allocations();
        deallocations = guard.deallocations();
    }
    EXPECT_GE(allocations, 1u);
    EXPECT_GE(deallocations, 1u);
}

TEST(QEL_REALTIME_GUARD_SUITE, AllocationsOfOtherThreadsAreNotCounted) {
    RealtimeGuard guard;
    std::thread other([] {
        for (int i = 0; i < 100; ++i)
            ::operator delete(::operator new(16));
    });
    const std::size_t whileStarting = guard.allocations();
    other.join();
    // Starting and joining the thread may allocate on this thread; the other
    // thread's hundred allocations must not show.
    EXPECT_LT(guard.allocations(), whileStarting + 100u);
}

} // namespace
} // namespace tk::qel::test
