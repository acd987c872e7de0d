/*
 * Queues writes and completes them on demand, first in, first out. encode() only appends to the
 * queue; finishNext() lands the front write, takes it off and then reports through its callback.
 * The queue sits in the shared state, so a test holding that state can drive it without the
 * encoder.
 */
#include "support/platform/FakeAudioEncoder.h"

#include <algorithm>
#include <utility>

namespace tk::qel::test {

FakeAudioEncoder::FakeAudioEncoder(std::shared_ptr<FakeFileSystem> fileSystem)
    : state_(std::make_shared<State>()) {
    state_->fileSystem = std::move(fileSystem);
}

FakeAudioEncoder::~FakeAudioEncoder() {
    state_->destroyed = true;
    // The callbacks are dropped without running; a test that still holds the state then gets false
    // from finishNext().
    state_->pending.clear();
}

core::IAudioEncoder::Ticket FakeAudioEncoder::encode(std::shared_ptr<const core::AudioClip> clip,
                                                     const std::string& path, Done done) {
    state_->encodedPaths.push_back(path);
    Write write;
    write.ticket = ++state_->lastTicket;
    write.path = path;
    write.clip = std::move(clip);
    write.done = std::move(done);
    state_->pending.push_back(std::move(write));
    return state_->lastTicket;
}

bool FakeAudioEncoder::cancel(Ticket ticket) {
    auto& pending = state_->pending;
    const auto write = std::find_if(pending.begin(), pending.end(),
                                    [ticket](const Write& each) { return each.ticket == ticket; });
    if (write == pending.end())
        return false;
    state_->cancelledPaths.push_back(write->path);
    const bool landed = write->landed;
    pending.erase(write);
    // True means the file is already in place, although its callback will no longer run.
    return landed;
}

void FakeAudioEncoder::State::land() {
    // finishNext() also calls this for a write the test has landed itself, which must not be
    // written twice.
    if (pending.empty() || pending.front().landed)
        return;
    Write& write = pending.front();
    if (failing)
        return;
    fileSystem->writeAudio(write.path, *write.clip, 32);
    write.landed = true;
}

bool FakeAudioEncoder::State::finishNext() {
    if (pending.empty())
        return false;
    land();
    Write write = std::move(pending.front());
    pending.pop_front();
    // Runs after the write has left the queue, since the callback may change the queue. The result
    // follows landed, so a write landed before failing was set still reports None.
    if (write.done)
        write.done(write.landed ? core::WriteFault::None : fault); // may encode or cancel
    return true;
}

void FakeAudioEncoder::State::finishAll() {
    while (finishNext()) {
    }
}

} // namespace tk::qel::test
