/*
 * Cuts a range out of a stored clip: the two trim ratios become frame indices, each channel is
 * copied between them, and the result goes to the target path in the same file system.
 */
#include "support/platform/FakeAudioTrimmer.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "support/platform/FakeAudioDecoder.h"

namespace tk::qel::test {

FakeAudioTrimmer::FakeAudioTrimmer(std::shared_ptr<FakeFileSystem> fileSystem)
    : fileSystem_(std::move(fileSystem))
    , state_(std::make_shared<State>()) {}

FakeAudioTrimmer::~FakeAudioTrimmer() {
    state_->destroyed = true;
}

bool FakeAudioTrimmer::trim(const std::string& sourcePath, const std::string& targetPath,
                            float trimStart, float trimEnd, float fadeIn, float fadeOut) {
    state_->calls.push_back({sourcePath, targetPath, trimStart, trimEnd, fadeIn, fadeOut});
    const std::optional<core::AudioClip> source = decodeFakeFile(*fileSystem_, sourcePath);
    if (state_->failing || !source)
        return false;
    const auto n = static_cast<double>(source->getNumSamples());
    // With 10 frames, a ratio of 0.25 gives 2.5, which rounds to frame 3. The clamp keeps the
    // index within 0 to n, so a ratio above 1 means the end of the clip.
    const auto frameAt = [&](float ratio) {
        return static_cast<std::size_t>(
            std::clamp(std::round(static_cast<double>(ratio) * n), 0.0, n));
    };
    const std::size_t begin = frameAt(trimStart);
    const std::size_t end = frameAt(trimEnd);
    // Catches reversed bounds, which would make an invalid iterator range below, and ranges that
    // round to nothing: 0.50 and 0.52 of 10 frames both give 5.
    if (end <= begin)
        return false;
    std::vector<std::vector<float>> channels;
    for (std::size_t c = 0; c < source->getNumChannels(); ++c) {
        const std::vector<float>& in = source->getChannel(c);
        channels.emplace_back(in.begin() + static_cast<std::ptrdiff_t>(begin),
                              in.begin() + static_cast<std::ptrdiff_t>(end));
    }
    // The entry exists, as this path was decoded above. Its depth is read before the write, which
    // replaces the entry when source and target are the same path.
    const int bitDepth = fileSystem_->file(sourcePath)->bitDepth;
    fileSystem_->writeAudio(targetPath,
                            core::AudioClip(std::move(channels), source->getSampleRate()),
                            bitDepth == 0 ? 24 : bitDepth);
    return true;
}

} // namespace tk::qel::test
