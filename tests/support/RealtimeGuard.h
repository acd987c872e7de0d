#pragma once

#include <cstddef>

namespace tk::qel::test {

namespace realtime_detail {
// Per thread, so that other threads (a test's producer, a worker pool) do not
// count against the thread under test.
inline thread_local bool armed = false;
inline thread_local std::size_t allocations = 0;
inline thread_local std::size_t deallocations = 0;
inline thread_local std::size_t locks = 0;
} // namespace realtime_detail

// Counts what the current thread must not do on a real-time path while the
// guard lives: heap allocations, heap releases and mutex locks.
//
// The counting comes from the hooks in RealtimeGuardHooks.h, which exactly one
// source file of the test executable includes (they replace the global
// operator new and delete and, outside sanitizer builds, interpose malloc,
// free and pthread_mutex_lock, so that C libraries are caught as well).
// Without the hooks every count stays 0, so a test executable checks with
// hooksAreActive() that its guard can fail.
class RealtimeGuard {
public:
    RealtimeGuard() noexcept {
        realtime_detail::allocations = 0;
        realtime_detail::deallocations = 0;
        realtime_detail::locks = 0;
        realtime_detail::armed = true;
    }
    ~RealtimeGuard() { realtime_detail::armed = false; }

    RealtimeGuard(const RealtimeGuard&) = delete;
    RealtimeGuard& operator=(const RealtimeGuard&) = delete;

    std::size_t allocations() const noexcept { return realtime_detail::allocations; }
    std::size_t deallocations() const noexcept { return realtime_detail::deallocations; }
    std::size_t locks() const noexcept { return realtime_detail::locks; }
    bool clean() const noexcept {
        return allocations() == 0 && deallocations() == 0 && locks() == 0;
    }
};

} // namespace tk::qel::test
