#pragma once

#include <memory>
#include <string>
#include <vector>

#include "core/platform/IAudioEncoder.h"
#include "support/platform/FakeFileSystem.h"

namespace tk::qel::test {

// IAudioEncoder over a FakeFileSystem: replaces any file at the path with the
// clip as a 32-bit file. While `failing` is set it reports `fault` and leaves
// the file system as it was, as the real encoder does.
class FakeAudioEncoder : public core::IAudioEncoder {
public:
    struct State {
        std::vector<std::string> encodedPaths; // every call, in order
        bool failing = false;
        core::WriteFault fault = core::WriteFault::DiskFull;
        bool destroyed = false;
    };

    explicit FakeAudioEncoder(std::shared_ptr<FakeFileSystem> fileSystem);
    ~FakeAudioEncoder() override;

    std::shared_ptr<State> state() const { return state_; }

    bool encode(const core::AudioClip& clip, const std::string& path) override;
    core::WriteFault getFault() const override { return lastFault_; }

private:
    std::shared_ptr<FakeFileSystem> fileSystem_;
    std::shared_ptr<State> state_;
    core::WriteFault lastFault_ = core::WriteFault::None;
};

} // namespace tk::qel::test
