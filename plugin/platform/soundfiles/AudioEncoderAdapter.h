#pragma once

#include <condition_variable>
#include <deque>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "core/platform/IAudioEncoder.h"

namespace tk::qel {

class WriteStop;

// Writes clips as WAV files of 32-bit float samples (writeWavFile: the
// target is replaced only once the whole file is written) on one background
// thread, "QEL render save", at the ordinary time-sharing policy. Each
// ended write's `done` is posted to JUCE's message loop.
//
// The thread is never killed: a cancelled write stops at its next block of
// frames or bytes and removes its temporary file. Destruction (message
// thread) drops the writes not yet started, stops the running one the same
// way, joins the thread and lets no `done` run afterwards, so a close waits
// for one block, not for a whole file.
class AudioEncoderAdapter final : public core::IAudioEncoder {
public:
    // [message thread] Starts the thread, which sleeps until a write comes.
    AudioEncoderAdapter();
    // [message thread]
    ~AudioEncoderAdapter() override;

    AudioEncoderAdapter(const AudioEncoderAdapter&) = delete;
    AudioEncoderAdapter& operator=(const AudioEncoderAdapter&) = delete;

    // [message thread]
    Ticket encode(std::shared_ptr<const core::AudioClip> clip, const std::string& path,
                  Done done) override;
    // [message thread]
    bool cancel(Ticket ticket) override;

private:
    struct Write {
        Ticket ticket = 0;
        std::shared_ptr<const core::AudioClip> clip; // released by the thread once written
        std::string path;
        Done done;
        std::shared_ptr<WriteStop> stop;
        core::WriteFault fault = core::WriteFault::None;
    };
    // What the thread, the messages it posts and the message thread share; a
    // posted message holds it weakly, so that one arriving after destruction
    // finds it gone.
    struct State {
        std::mutex lock;
        std::condition_variable changed; // a write queued, or the end
        std::deque<std::shared_ptr<Write>> waiting;
        std::shared_ptr<Write> running;
        std::vector<std::shared_ptr<Write>> ended; // until their `done` runs
        bool closing = false;
        Ticket lastTicket = 0;
    };

    // [message thread] Runs the `done` of the ended write, unless cancelled.
    static void deliver(State& state, Ticket ticket);
    // [background thread]
    static void serve(const std::shared_ptr<State>& state);

    std::shared_ptr<State> state_ = std::make_shared<State>();
    std::thread thread_; // declared last: started once the state exists
};

} // namespace tk::qel
