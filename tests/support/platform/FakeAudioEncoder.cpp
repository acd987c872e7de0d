#include "support/platform/FakeAudioEncoder.h"

#include <utility>

namespace tk::qel::test {

FakeAudioEncoder::FakeAudioEncoder(std::shared_ptr<FakeFileSystem> fileSystem)
    : fileSystem_(std::move(fileSystem))
    , state_(std::make_shared<State>()) {}

FakeAudioEncoder::~FakeAudioEncoder() {
    state_->destroyed = true;
}

bool FakeAudioEncoder::encode(const core::AudioClip& clip, const std::string& path) {
    state_->encodedPaths.push_back(path);
    lastFault_ = state_->failing ? state_->fault : core::WriteFault::None;
    if (state_->failing)
        return false;
    fileSystem_->writeAudio(path, clip, 32);
    return true;
}

} // namespace tk::qel::test
