/*
 * Unpacks a sample by writing the clip a test has registered under its name into the in-memory
 * file system, where the decoder fake can read it by the returned path.
 */
#include "support/platform/FakeSampleContent.h"

#include <utility>

namespace tk::qel::test {

FakeSampleContent::FakeSampleContent(std::shared_ptr<FakeFileSystem> fileSystem)
    : fileSystem_(std::move(fileSystem))
    , state_(std::make_shared<State>()) {}

FakeSampleContent::~FakeSampleContent() {
    state_->destroyed = true;
}

core::UnpackedSample FakeSampleContent::unpack(const std::string& fileName) {
    state_->requested.push_back(fileName);
    const auto sound = state_->sounds.find(fileName);
    // The request is already recorded at this point, but no file is written.
    if (state_->failing || sound == state_->sounds.end())
        return {};
    const std::string path = joinPath(folder, fileName);
    fileSystem_->writeAudio(path, sound->second, 16);
    return {path, static_cast<float>(sound->second.getSampleRate()),
            static_cast<int>(sound->second.getNumChannels())};
}

} // namespace tk::qel::test
