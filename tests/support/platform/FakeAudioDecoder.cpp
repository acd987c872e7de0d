#include "support/platform/FakeAudioDecoder.h"

#include <utility>

namespace tk::qel::test {

std::optional<core::AudioClip> decodeFakeFile(const FakeFileSystem& fileSystem,
                                              const std::string& path) {
    const FakeFile* file = fileSystem.file(path);
    if (file == nullptr || !file->audio || file->audio->isEmpty())
        return std::nullopt;
    return file->audio;
}

FakeAudioDecoder::FakeAudioDecoder(std::shared_ptr<FakeFileSystem> fileSystem)
    : fileSystem_(std::move(fileSystem))
    , state_(std::make_shared<State>()) {}

FakeAudioDecoder::~FakeAudioDecoder() {
    state_->destroyed = true;
}

std::optional<core::AudioClip> FakeAudioDecoder::decode(const std::string& path) {
    state_->decodedPaths.push_back(path);
    return decodeFakeFile(*fileSystem_, path);
}

} // namespace tk::qel::test
