/*
 * Replaces the global new and delete operators so that heap use can be measured from inside a
 * test. All forms funnel into two helpers that bump per-thread totals, and an AllocationCounter
 * reports how far those totals have moved since it was constructed.
 */
#include "AllocationCounter.h"

#include <cstdlib>
#include <new>

namespace {
// Being thread-local, the totals need no locking, but they show only what the current thread does;
// a block freed on another thread counts there.
thread_local std::size_t tAllocations = 0;
thread_local std::size_t tDeallocations = 0;

void* countedAllocate(std::size_t size, std::size_t alignment) {
    ++tAllocations;
    // operator new must return a non-null pointer even for size 0, which malloc does not promise.
    if (size == 0)
        size = 1;
    void* p = nullptr;
    if (alignment <= alignof(std::max_align_t))
        p = std::malloc(size);
    else if (posix_memalign(&p, alignment, size) != 0)
        p = nullptr;
    return p;
}

// Deleting null is legal and releases nothing, so it is not counted. free() accepts memory from
// both allocation paths.
void countedFree(void* p) noexcept {
    if (p != nullptr)
        ++tDeallocations;
    std::free(p);
}
} // namespace

void* operator new(std::size_t size) {
    if (void* p = countedAllocate(size, 0))
        return p;
    throw std::bad_alloc();
}
void* operator new[](std::size_t size) {
    // Forwarding to the single-object form counts the allocation once.
    return operator new(size);
}
void* operator new(std::size_t size, std::align_val_t a) {
    if (void* p = countedAllocate(size, static_cast<std::size_t>(a)))
        return p;
    throw std::bad_alloc();
}
void* operator new[](std::size_t size, std::align_val_t a) {
    return operator new(size, a);
}
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    return countedAllocate(size, 0);
}
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept {
    return countedAllocate(size, 0);
}
void operator delete(void* p) noexcept {
    countedFree(p);
}
void operator delete[](void* p) noexcept {
    countedFree(p);
}
void operator delete(void* p, std::size_t) noexcept {
    countedFree(p);
}
void operator delete[](void* p, std::size_t) noexcept {
    countedFree(p);
}
void operator delete(void* p, std::align_val_t) noexcept {
    countedFree(p);
}
void operator delete[](void* p, std::align_val_t) noexcept {
    countedFree(p);
}
void operator delete(void* p, std::size_t, std::align_val_t) noexcept {
    countedFree(p);
}
void operator delete[](void* p, std::size_t, std::align_val_t) noexcept {
    countedFree(p);
}

namespace tk::dsp::test {

AllocationCounter::AllocationCounter()
    : allocationsAtStart_(tAllocations)
    , deallocationsAtStart_(tDeallocations) {}

// Has to be called on the thread that constructed the counter, as the starting value belongs to
// that thread's total.
std::size_t AllocationCounter::allocations() const {
    return tAllocations - allocationsAtStart_;
}
std::size_t AllocationCounter::deallocations() const {
    return tDeallocations - deallocationsAtStart_;
}

} // namespace tk::dsp::test
