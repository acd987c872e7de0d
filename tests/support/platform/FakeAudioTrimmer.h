#pragma once

#include <memory>
#include <string>
#include <vector>

#include "core/import/IAudioTrimmer.h"
#include "support/platform/FakeFileSystem.h"

namespace tk::qel::test {

// IAudioTrimmer over a FakeFileSystem: records every call; decodes the source
// as FakeAudioDecoder does and writes frames round(trimStart · n) up to
// round(trimEnd · n) to the target with the source's rate, channel count and
// bit depth (24 when it reports none). Fades are recorded, not applied. With
// `failing` set, without a decodable source, or when nothing would be kept,
// nothing is written and the result is false (so also once the work running on
// this thread is asked to stop, as the source then does not decode).
class FakeAudioTrimmer : public core::IAudioTrimmer {
public:
    struct Call {
        std::string sourcePath;
        std::string targetPath;
        float trimStart;
        float trimEnd;
        float fadeIn;
        float fadeOut;
    };
    struct State {
        std::vector<Call> calls;
        bool failing = false;
        bool destroyed = false;
    };

    explicit FakeAudioTrimmer(std::shared_ptr<FakeFileSystem> fileSystem);
    ~FakeAudioTrimmer() override;

    std::shared_ptr<State> state() const { return state_; }

    bool trim(const std::string& sourcePath, const std::string& targetPath, float trimStart,
              float trimEnd, float fadeIn, float fadeOut) override;

private:
    std::shared_ptr<FakeFileSystem> fileSystem_;
    std::shared_ptr<State> state_;
};

} // namespace tk::qel::test
