/*
 * Runs WAV writes one at a time on a background thread and reports their results on the message
 * thread. A write passes from waiting to running to ended, and each of these moves happens under
 * the state's lock. encode queues it, serve writes it and posts a message, and deliver takes it
 * out of ended and calls its done. The lock is not held during the file writing or the done call,
 * so encode and cancel need not wait for either.
 */
#include "plugin/platform/soundfiles/AudioEncoderAdapter.h"

#include <algorithm>
#include <utility>

#include <juce_events/juce_events.h>

#include "core/platform/WorkStopScope.h"
#include "dsp/base/ThreadPolicy.h"
#include "plugin/platform/soundfiles/WavFileWriting.h"
#include "plugin/platform/storage/WriteStop.h"

namespace tk::qel {

AudioEncoderAdapter::AudioEncoderAdapter()
    : thread_([state = state_] {
        // A new thread can inherit the scheduling policy of the thread that created it, so the
        // policy is set before any work is taken.
        dsp::useTimeSharingPolicy();
        dsp::nameCallingThread("QEL render save");
        serve(state);
    }) {}

AudioEncoderAdapter::~AudioEncoderAdapter() {
    std::deque<std::shared_ptr<Write>> dropped; // their clips go here, on the message thread
    {
        const std::lock_guard<std::mutex> hold(state_->lock);
        // Set under the lock so that serve cannot test its wait condition, miss this change and
        // then sleep through the notification, which would leave the join below waiting forever.
        state_->closing = true;
        dropped.swap(state_->waiting);
        state_->ended.clear();
        if (state_->running != nullptr)
            (void)state_->running->stop->request();
    }
    state_->changed.notify_all();
    // The running write ends at its next block; this waits for that however
    // long the machine keeps the thread from running.
    thread_.join();
}

core::IAudioEncoder::Ticket AudioEncoderAdapter::encode(std::shared_ptr<const core::AudioClip> clip,
                                                        const std::string& path, Done done) {
    auto write = std::make_shared<Write>();
    write->clip = std::move(clip);
    write->path = path;
    write->done = std::move(done);
    write->stop = std::make_shared<WriteStop>();
    {
        const std::lock_guard<std::mutex> hold(state_->lock);
        // Tickets count up from 1, so the initial 0 belongs to no queued write.
        write->ticket = ++state_->lastTicket;
        state_->waiting.push_back(write);
    }
    state_->changed.notify_all();
    // Readable without the lock: the ticket does not change once queued, and the local pointer
    // keeps the write alive even if the thread has already finished it.
    return write->ticket;
}

// Looks for the ticket in each place a write can be. A waiting write gives false because nothing
// was written, a running one gives the answer of its stop request, and an ended one gives true if
// its file was written. A ticket already delivered or unknown gives false.
bool AudioEncoderAdapter::cancel(Ticket ticket) {
    std::shared_ptr<Write> cancelled; // its clip goes once the lock is given back
    const std::lock_guard<std::mutex> hold(state_->lock);
    const auto isIt = [ticket](const std::shared_ptr<Write>& write) {
        return write->ticket == ticket;
    };
    if (const auto waiting = std::find_if(state_->waiting.begin(), state_->waiting.end(), isIt);
        waiting != state_->waiting.end()) {
        cancelled = std::move(*waiting);
        state_->waiting.erase(waiting);
        return false;
    }
    if (state_->running != nullptr && state_->running->ticket == ticket)
        return state_->running->stop->request();
    if (const auto ended = std::find_if(state_->ended.begin(), state_->ended.end(), isIt);
        ended != state_->ended.end()) {
        const bool written = (*ended)->fault == core::WriteFault::None;
        cancelled = std::move(*ended);
        state_->ended.erase(ended);
        return written;
    }
    return false;
}

// The write leaves ended before its done runs, so a cancel made from inside done finds nothing.
// The lock is released first because std::mutex is not recursive, and an encode from done would
// otherwise deadlock.
void AudioEncoderAdapter::deliver(State& state, Ticket ticket) {
    std::shared_ptr<Write> write;
    {
        const std::lock_guard<std::mutex> hold(state.lock);
        const auto ended = std::find_if(
            state.ended.begin(), state.ended.end(),
            [ticket](const std::shared_ptr<Write>& each) { return each->ticket == ticket; });
        if (ended == state.ended.end())
            return; // cancelled meanwhile
        write = std::move(*ended);
        state.ended.erase(ended);
    }
    if (write->done)
        write->done(write->fault); // may encode, cancel or destroy the encoder
}

void AudioEncoderAdapter::serve(const std::shared_ptr<State>& state) {
    const std::weak_ptr<State> weakState = state;
    std::unique_lock<std::mutex> hold(state->lock);
    for (;;) {
        state->changed.wait(hold, [&] { return state->closing || !state->waiting.empty(); });
        if (state->closing)
            return;
        std::shared_ptr<Write> write = std::move(state->waiting.front());
        state->waiting.pop_front();
        // Set under the same hold that emptied the queue slot, so cancel cannot look in between
        // and find the write nowhere.
        state->running = write;
        hold.unlock();

        core::WriteFault fault = core::WriteFault::None;
        const core::WorkStopScope stopFlag(write->stop->flag());
        // A failure that names no fault becomes Unknown, because None would be delivered as
        // success.
        if (!writeWavFile(*write->clip, write->path, 32, &fault, write->stop.get()) &&
            fault == core::WriteFault::None)
            fault = core::WriteFault::Unknown;
        // Drops the thread's hold on the samples before the lock is taken, so freeing a large clip
        // does not block the message thread.
        write->clip.reset();

        hold.lock();
        state->running = nullptr;
        // A cancelled write (or one stopped by the close) tells nothing.
        if (state->closing || write->stop->stopRequested())
            continue;
        write->fault = fault;
        // Copied first, because the move on the next line leaves write empty.
        const Ticket ticket = write->ticket;
        state->ended.push_back(std::move(write));
        juce::MessageManager::callAsync([weakState, ticket] {
            if (const std::shared_ptr<State> alive = weakState.lock())
                deliver(*alive, ticket);
        });
    }
}

} // namespace tk::qel
