#pragma once

#include <cstddef>
#include <ostream>

// The hooks interpose the C allocator and pthread_mutex_lock only where they
// can: not under AddressSanitizer, which owns those symbols itself, and the
// mutex only where glibc's base symbol version for this architecture is known
// (the real lock is reached through it).
#if defined(__SANITIZE_ADDRESS__)
#define QEL_REALTIME_GUARD_UNDER_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define QEL_REALTIME_GUARD_UNDER_ASAN 1
#endif
#endif

#if !defined(QEL_REALTIME_GUARD_UNDER_ASAN) && defined(__GLIBC__)
#define QEL_REALTIME_GUARD_HOOKS_C_ALLOCATOR 1
#if defined(__x86_64__)
#define QEL_REALTIME_GUARD_GLIBC_BASE "GLIBC_2.2.5"
#elif defined(__aarch64__)
#define QEL_REALTIME_GUARD_GLIBC_BASE "GLIBC_2.17"
#elif defined(__i386__)
#define QEL_REALTIME_GUARD_GLIBC_BASE "GLIBC_2.0"
#endif
#endif

namespace tk::qel::test {

// Whether this build's guard sees the C allocator (malloc, free) and mutex
// locks, beside the C++ allocation functions it always sees.
#if defined(QEL_REALTIME_GUARD_HOOKS_C_ALLOCATOR)
inline constexpr bool kRealtimeGuardSeesMalloc = true;
#else
inline constexpr bool kRealtimeGuardSeesMalloc = false;
#endif
#if defined(QEL_REALTIME_GUARD_GLIBC_BASE)
inline constexpr bool kRealtimeGuardSeesLocks = true;
#else
inline constexpr bool kRealtimeGuardSeesLocks = false;
#endif

namespace realtime_detail {
// Per thread, so that other threads (a test's producer, a worker pool) do not
// count against the thread under test.
inline thread_local bool armed = false;
inline thread_local std::size_t allocations = 0;
inline thread_local std::size_t deallocations = 0;
inline thread_local std::size_t locks = 0;
} // namespace realtime_detail

// What a guard saw, added up over the guards of one check.
struct RealtimeCounts {
    std::size_t allocations = 0;
    std::size_t deallocations = 0;
    std::size_t locks = 0;

    RealtimeCounts& operator+=(const RealtimeCounts& other) noexcept {
        allocations += other.allocations;
        deallocations += other.deallocations;
        locks += other.locks;
        return *this;
    }
    bool clean() const noexcept { return allocations == 0 && deallocations == 0 && locks == 0; }
};

inline std::ostream& operator<<(std::ostream& os, const RealtimeCounts& counts) {
    return os << counts.allocations << " allocations, " << counts.deallocations << " frees, "
              << counts.locks << " locks";
}

// Counts what the current thread must not do on a real-time path while the
// guard lives: heap allocations, heap releases and mutex locks.
//
// The counting comes from the hooks in RealtimeGuardHooks.h (they replace the
// global operator new and delete and, where the flags above say so, interpose
// malloc, free and pthread_mutex_lock, so that C libraries are caught as
// well). A test executable gets them, exactly once, by linking the CMake
// target qel_realtime_guard, whose one source (RealtimeGuardSelfTest.cpp)
// includes the hooks and checks that this executable's guard can fail.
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
    RealtimeCounts counts() const noexcept { return {allocations(), deallocations(), locks()}; }
    bool clean() const noexcept { return counts().clean(); }
};

} // namespace tk::qel::test
