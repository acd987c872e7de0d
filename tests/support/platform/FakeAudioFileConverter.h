#pragma once

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "core/import/IAudioFileConverter.h"
#include "support/platform/FakeFileSystem.h"

namespace tk::qel::test {

// IAudioFileConverter over a FakeFileSystem: decodes the source as
// FakeAudioDecoder does and writes round(48000 · n / rate) frames at 48 kHz
// to the target as a 32-bit file, each frame the nearest earlier source
// frame (a stand-in for real rate conversion: right length and rate, not
// right sound). With `failing` set, or without a decodable source, nothing is
// written and the result is false.
class FakeAudioFileConverter : public core::IAudioFileConverter {
public:
    struct State {
        std::vector<std::pair<std::string, std::string>>
            conversions; // (source, target), every call
        bool failing = false;
        bool destroyed = false;
    };

    explicit FakeAudioFileConverter(std::shared_ptr<FakeFileSystem> fileSystem);
    ~FakeAudioFileConverter() override;

    std::shared_ptr<State> state() const { return state_; }

    bool convertToEngineSampleRate(const std::string& sourcePath,
                                   const std::string& targetPath) override;

private:
    std::shared_ptr<FakeFileSystem> fileSystem_;
    std::shared_ptr<State> state_;
};

} // namespace tk::qel::test
