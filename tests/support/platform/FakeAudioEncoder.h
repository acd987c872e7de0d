#pragma once

#include <cstddef>
#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "core/platform/IAudioEncoder.h"
#include "support/platform/FakeFileSystem.h"

namespace tk::qel::test {

// IAudioEncoder over a FakeFileSystem whose writes end when the test says:
// each write waits in `pending` until finishNext() replaces any file at the
// path with the clip as a 32-bit file and runs its `done`, as the real
// encoder's thread and message loop do. While `failing` is set a write
// reports `fault` and leaves the file system as it was. land() puts the
// first pending write's file in place without running its `done` (a write
// that ended while its `done` waits in the message loop).
class FakeAudioEncoder : public core::IAudioEncoder {
public:
    struct Write {
        Ticket ticket = 0;
        std::string path;
        std::shared_ptr<const core::AudioClip> clip;
        Done done;
        bool landed = false;
    };
    struct State {
        std::shared_ptr<FakeFileSystem> fileSystem;
        std::vector<std::string> encodedPaths;   // every call, in order
        std::vector<std::string> cancelledPaths; // every cancel of a known write, in order
        std::deque<Write> pending;               // in order, until their `done` runs
        bool failing = false;
        core::WriteFault fault = core::WriteFault::DiskFull;
        bool destroyed = false;
        Ticket lastTicket = 0;

        // Ends the first pending write; false when none waits.
        bool finishNext();
        // Ends every pending write, those that a `done` queues included.
        void finishAll();
        // Writes the first pending write's file (unless failing) and keeps it pending.
        void land();
    };

    explicit FakeAudioEncoder(std::shared_ptr<FakeFileSystem> fileSystem);
    ~FakeAudioEncoder() override;

    std::shared_ptr<State> state() const { return state_; }

    Ticket encode(std::shared_ptr<const core::AudioClip> clip, const std::string& path,
                  Done done) override;
    bool cancel(Ticket ticket) override;

private:
    std::shared_ptr<State> state_;
};

} // namespace tk::qel::test
