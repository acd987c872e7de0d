#pragma once

#include <memory>
#include <string>
#include <vector>

#include "core/platform/IAudioEncoder.h"
#include "support/platform/FakeFileSystem.h"

namespace tk::qel::test {

// IAudioEncoder over a FakeFileSystem: removes any file at the path, then
// stores the clip there as a 32-bit file. With `failing` set it removes the
// file and reports failure without writing.
class FakeAudioEncoder : public core::IAudioEncoder {
public:
    struct State {
        std::vector<std::string> encodedPaths; // every call, in order
        bool failing = false;
        bool destroyed = false;
    };

    explicit FakeAudioEncoder(std::shared_ptr<FakeFileSystem> fileSystem);
    ~FakeAudioEncoder() override;

    std::shared_ptr<State> state() const { return state_; }

    bool encode(const core::AudioClip& clip, const std::string& path) override;

private:
    std::shared_ptr<FakeFileSystem> fileSystem_;
    std::shared_ptr<State> state_;
};

} // namespace tk::qel::test
