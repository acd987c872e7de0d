#pragma once

// Included by RealtimeGuardSelfTest.cpp only, which the CMake target
// qel_realtime_guard adds to each executable linking it: it defines the
// replaced global allocation functions (and, where RealtimeGuard.h allows,
// interposes the C allocator and pthread_mutex_lock), which count for
// RealtimeGuard while one is armed on the calling thread. Never include it in
// a library or a second source file of an executable.

#include <cerrno>
#include <cstdlib>
#include <new>

#include <pthread.h>

#include "support/RealtimeGuard.h"

namespace tk::qel::test::realtime_detail {
inline void countAllocation() noexcept {
    if (armed)
        ++allocations;
}

inline void countDeallocation(const void* p) noexcept {
    if (armed && p != nullptr)
        ++deallocations;
}

inline void* allocateOrThrow(std::size_t size, std::size_t alignment) {
    countAllocation();
    if (size == 0)
        size = 1;
    void* p = nullptr;
    if (alignment <= alignof(std::max_align_t)) {
        p = std::malloc(size);
    } else {
        const std::size_t rounded = (size + alignment - 1) / alignment * alignment;
        p = std::aligned_alloc(alignment, rounded);
    }
    if (p == nullptr)
        throw std::bad_alloc();
    return p;
}

inline void* allocateOrNull(std::size_t size, std::size_t alignment) noexcept {
    try {
        return allocateOrThrow(size, alignment);
    } catch (...) {
        return nullptr;
    }
}

inline void release(void* p) noexcept {
    countDeallocation(p);
    std::free(p);
}
} // namespace tk::qel::test::realtime_detail

// NOLINTBEGIN: the replaceable global allocation functions.
void* operator new(std::size_t size) {
    return tk::qel::test::realtime_detail::allocateOrThrow(size, 0);
}
void* operator new[](std::size_t size) {
    return tk::qel::test::realtime_detail::allocateOrThrow(size, 0);
}
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    return tk::qel::test::realtime_detail::allocateOrNull(size, 0);
}
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept {
    return tk::qel::test::realtime_detail::allocateOrNull(size, 0);
}
void* operator new(std::size_t size, std::align_val_t alignment) {
    return tk::qel::test::realtime_detail::allocateOrThrow(size,
                                                           static_cast<std::size_t>(alignment));
}
void* operator new[](std::size_t size, std::align_val_t alignment) {
    return tk::qel::test::realtime_detail::allocateOrThrow(size,
                                                           static_cast<std::size_t>(alignment));
}
void* operator new(std::size_t size, std::align_val_t alignment, const std::nothrow_t&) noexcept {
    return tk::qel::test::realtime_detail::allocateOrNull(size,
                                                          static_cast<std::size_t>(alignment));
}
void* operator new[](std::size_t size, std::align_val_t alignment, const std::nothrow_t&) noexcept {
    return tk::qel::test::realtime_detail::allocateOrNull(size,
                                                          static_cast<std::size_t>(alignment));
}
void operator delete(void* p) noexcept {
    tk::qel::test::realtime_detail::release(p);
}
void operator delete[](void* p) noexcept {
    tk::qel::test::realtime_detail::release(p);
}
void operator delete(void* p, std::size_t) noexcept {
    tk::qel::test::realtime_detail::release(p);
}
void operator delete[](void* p, std::size_t) noexcept {
    tk::qel::test::realtime_detail::release(p);
}
void operator delete(void* p, std::align_val_t) noexcept {
    tk::qel::test::realtime_detail::release(p);
}
void operator delete[](void* p, std::align_val_t) noexcept {
    tk::qel::test::realtime_detail::release(p);
}
void operator delete(void* p, std::size_t, std::align_val_t) noexcept {
    tk::qel::test::realtime_detail::release(p);
}
void operator delete[](void* p, std::size_t, std::align_val_t) noexcept {
    tk::qel::test::realtime_detail::release(p);
}
void operator delete(void* p, const std::nothrow_t&) noexcept {
    tk::qel::test::realtime_detail::release(p);
}
void operator delete[](void* p, const std::nothrow_t&) noexcept {
    tk::qel::test::realtime_detail::release(p);
}
void operator delete(void* p, std::align_val_t, const std::nothrow_t&) noexcept {
    tk::qel::test::realtime_detail::release(p);
}
void operator delete[](void* p, std::align_val_t, const std::nothrow_t&) noexcept {
    tk::qel::test::realtime_detail::release(p);
}
// NOLINTEND

#if defined(QEL_REALTIME_GUARD_HOOKS_C_ALLOCATOR)
// The C allocator, interposed for the whole process so that C libraries (the
// resampler's, the FFT's) are counted too. AddressSanitizer owns these symbols
// itself, so sanitizer builds count the C++ allocation functions only (which
// then reach its malloc and free).
extern "C" {
void* __libc_malloc(std::size_t);
void* __libc_calloc(std::size_t, std::size_t);
void* __libc_realloc(void*, std::size_t);
void* __libc_memalign(std::size_t, std::size_t);
void __libc_free(void*);

void* malloc(std::size_t size) {
    tk::qel::test::realtime_detail::countAllocation();
    return __libc_malloc(size);
}
void* calloc(std::size_t count, std::size_t size) {
    tk::qel::test::realtime_detail::countAllocation();
    return __libc_calloc(count, size);
}
void* realloc(void* p, std::size_t size) {
    tk::qel::test::realtime_detail::countAllocation();
    return __libc_realloc(p, size);
}
void* aligned_alloc(std::size_t alignment, std::size_t size) {
    tk::qel::test::realtime_detail::countAllocation();
    return __libc_memalign(alignment, size);
}
void* memalign(std::size_t alignment, std::size_t size) {
    tk::qel::test::realtime_detail::countAllocation();
    return __libc_memalign(alignment, size);
}
int posix_memalign(void** out, std::size_t alignment, std::size_t size) {
    tk::qel::test::realtime_detail::countAllocation();
    void* p = __libc_memalign(alignment, size);
    if (p == nullptr)
        return ENOMEM;
    *out = p;
    return 0;
}
void free(void* p) {
    tk::qel::test::realtime_detail::countDeallocation(p);
    __libc_free(p);
}

#if defined(QEL_REALTIME_GUARD_GLIBC_BASE)
// glibc exports the lock's implementation as __pthread_mutex_lock only in its
// base symbol version, which differs by architecture.
int qelRealPthreadMutexLock(pthread_mutex_t*);
__asm__(".symver qelRealPthreadMutexLock,__pthread_mutex_lock@" QEL_REALTIME_GUARD_GLIBC_BASE);

int pthread_mutex_lock(pthread_mutex_t* mutex) {
    if (tk::qel::test::realtime_detail::armed)
        ++tk::qel::test::realtime_detail::locks;
    return qelRealPthreadMutexLock(mutex);
}
#endif
}
#endif
