/*
 * Looks clips up in the in-memory file system through one free function that the converter and
 * trimmer fakes call too, while the class adds a record of its calls in a state that can outlive
 * it.
 */
#include "support/platform/FakeAudioDecoder.h"

#include <utility>

#include "core/platform/WorkStopScope.h"

namespace tk::qel::test {

std::optional<core::AudioClip> decodeFakeFile(const FakeFileSystem& fileSystem,
                                              const std::string& path) {
    // As the real readers, which give up between blocks.
    if (core::isWorkStopRequested())
        return std::nullopt;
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
    // Recorded before the lookup, so calls that give nothing are listed as well.
    state_->decodedPaths.push_back(path);
    return decodeFakeFile(*fileSystem_, path);
}

} // namespace tk::qel::test
