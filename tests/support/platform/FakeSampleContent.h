#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/model/sound/AudioClip.h"
#include "core/platform/ISampleContent.h"
#include "support/platform/FakeFileSystem.h"

namespace tk::qel::test {

// ISampleContent over a FakeFileSystem: a name found in `sounds` is written
// to "/tmp/QEL Samples/<name>" as a 16-bit file and described by path, rate
// and channel count; any other name, or `failing`, gives an empty path with
// zeros.
class FakeSampleContent : public core::ISampleContent {
public:
    struct State {
        std::map<std::string, core::AudioClip> sounds;
        std::vector<std::string> requested; // every unpack call, in order
        bool failing = false;
        bool destroyed = false;
    };

    static constexpr const char* folder = "/tmp/QEL Samples";

    explicit FakeSampleContent(std::shared_ptr<FakeFileSystem> fileSystem);
    ~FakeSampleContent() override;

    std::shared_ptr<State> state() const { return state_; }

    core::UnpackedSample unpack(const std::string& fileName) override;

private:
    std::shared_ptr<FakeFileSystem> fileSystem_;
    std::shared_ptr<State> state_;
};

} // namespace tk::qel::test
