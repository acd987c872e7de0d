#pragma once

#include <condition_variable>
#include <deque>
#include <memory>
#include <mutex>
#include <thread>
#include <type_traits>
#include <utility>

namespace tk::qel::core {

// Frees what it is handed on a thread of its own ("QEL freeing", at the
// ordinary time-sharing policy), in the order handed, so that the thread
// letting go of a whole sound never waits for its memory to be given back.
// Giving back a ten-minute clip (230 MB) costs the system about 15 ms at
// rest, several times that beside other threads of the process touching new
// memory, and a host closing a session lets go of every instance's sounds on
// one thread.
//
// The thread starts with the first object handed. Destruction frees what is
// still waiting, then joins the thread: nothing is left to end by itself.
//
// [any thread but the audio thread] free() locks and allocates.
class BackgroundFreeing {
public:
    // An object with the function that frees it.
    using Owned = std::unique_ptr<const void, void (*)(const void*)>;

    BackgroundFreeing() = default;
    ~BackgroundFreeing();

    BackgroundFreeing(const BackgroundFreeing&) = delete;
    BackgroundFreeing& operator=(const BackgroundFreeing&) = delete;

    // Frees `owned` on the freeing thread; here, when that thread cannot be
    // started or memory for the queue runs out.
    void free(Owned owned) noexcept;

private:
    void serve(); // the thread body

    std::mutex lock_;
    std::condition_variable wake_;
    std::deque<Owned> waiting_; // under lock_
    bool leaving_ = false;      // under lock_
    std::thread thread_;        // started under lock_
};

// [any thread but the audio thread] Frees `owned` on the process's freeing
// thread, made at the first call and joined when the process ends or the
// plug-in's library is unloaded; after that, frees it on the calling thread.
void freeInBackground(BackgroundFreeing::Owned owned) noexcept;

// [any thread but the audio thread] Moves `object` (a sound's samples left
// over by a work that gave up, say) to the process's freeing thread; frees it
// here when no memory is left for the move.
template <typename T>
void freeInBackground(T&& object) noexcept {
    static_assert(!std::is_lvalue_reference_v<T>, "moved, never copied");
    using Object = std::remove_cvref_t<T>;
    try {
        freeInBackground(
            BackgroundFreeing::Owned(new Object(std::forward<T>(object)),
                                     [](const void* p) { delete static_cast<const Object*>(p); }));
    } catch (...) {
        // Freed where it is, as the caller's own.
    }
}

} // namespace tk::qel::core
