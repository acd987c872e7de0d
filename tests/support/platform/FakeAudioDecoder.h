#pragma once

#include <memory>
#include <string>
#include <vector>

#include "core/platform/IAudioDecoder.h"
#include "support/platform/FakeFileSystem.h"

namespace tk::qel::test {

// IAudioDecoder over a FakeFileSystem: an audio file with at least one frame
// decodes to a copy of its clip; anything else (missing, text, empty) gives
// nothing, and so does any file once the work running on this thread is asked
// to stop (core/platform/WorkStopScope.h), as with the real readers; so
// decodeFakeFile.
class FakeAudioDecoder : public core::IAudioDecoder {
public:
    struct State {
        std::vector<std::string> decodedPaths; // every call, in order
        bool destroyed = false;
    };

    explicit FakeAudioDecoder(std::shared_ptr<FakeFileSystem> fileSystem);
    ~FakeAudioDecoder() override;

    std::shared_ptr<State> state() const { return state_; }

    std::optional<core::AudioClip> decode(const std::string& path) override;

private:
    std::shared_ptr<FakeFileSystem> fileSystem_;
    std::shared_ptr<State> state_;
};

// The clip of an audio file in the fake file system, as the decoder gives it.
std::optional<core::AudioClip> decodeFakeFile(const FakeFileSystem& fileSystem,
                                              const std::string& path);

} // namespace tk::qel::test
