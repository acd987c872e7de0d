#pragma once

#include <array>
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <type_traits>

namespace tk::qel::audio {

// A lock-free ring of N items (N a power of two) between exactly one producer
// thread and exactly one consumer thread.
//
// Scheme: two 64-bit counters that only grow (never masked, never reset): the
// write counter, the number of items ever pushed, written only by the
// producer; the read counter, the number ever popped, written only by the
// consumer. The slot of counter c is c & (N - 1); the fill level is
// write - read (0..N). Each side loads the other's counter with acquire and
// publishes its own with release after touching the slot, so the consumer
// never sees a counter before its slot and the producer never overwrites a
// slot before the consumer has copied it out. There is no read-modify-write:
// two threads pushing into one ring at once would corrupt it, so every
// producing thread gets a ring of its own (see CommandRings).
//
// No allocation, lock or system call after construction.
template <typename T, std::size_t N>
class SpscCommandQueue {
    static_assert(N > 0 && (N & (N - 1)) == 0, "the slot count must be a power of two");
    static_assert(std::is_trivially_copyable_v<T>, "items are copied as plain memory");
    static_assert(std::atomic<std::uint64_t>::is_always_lock_free);

public:
    static constexpr std::size_t kCapacity = N;

    // [any thread] The one producing thread only. Copies the item in and returns true, or returns
    // false and changes nothing when the ring is full.
    bool tryPush(const T& item) noexcept {
        const std::uint64_t write = write_.load(std::memory_order_relaxed);
        const std::uint64_t read = read_.load(std::memory_order_acquire);
        if (write - read == N)
            return false;
        slots_[write & (N - 1)] = item;
        write_.store(write + 1, std::memory_order_release);
        return true;
    }

    // [any thread] The one consuming thread only. Copies the oldest item into `out` and returns
    // true, or returns false when the ring is empty.
    bool tryPop(T& out) noexcept {
        const std::uint64_t read = read_.load(std::memory_order_relaxed);
        const std::uint64_t write = write_.load(std::memory_order_acquire);
        if (read == write)
            return false;
        out = slots_[read & (N - 1)];
        read_.store(read + 1, std::memory_order_release);
        return true;
    }

    // [any thread] The one producing thread only: how many items it has pushed so far (the write
    // counter; exact on that thread, which alone moves it).
    std::uint64_t getPushedCount() const noexcept { return write_.load(std::memory_order_relaxed); }

private:
    // Written by the producer, read by the consumer.
    alignas(64) std::atomic<std::uint64_t> write_{0};
    // Written by the consumer, read by the producer.
    alignas(64) std::atomic<std::uint64_t> read_{0};
    // Written by the producer before it publishes write_, read by the
    // consumer after it has seen it.
    alignas(64) std::array<T, N> slots_{};
};

} // namespace tk::qel::audio
