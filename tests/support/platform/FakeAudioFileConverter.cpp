/*
 * Converts a stored clip by picking source frames: it decodes the source, gives each channel the
 * length it has at 48 kHz and writes the new clip into the same file system.
 */
#include "support/platform/FakeAudioFileConverter.h"

#include <algorithm>
#include <cmath>

#include "support/platform/FakeAudioDecoder.h"

namespace tk::qel::test {

FakeAudioFileConverter::FakeAudioFileConverter(std::shared_ptr<FakeFileSystem> fileSystem)
    : fileSystem_(std::move(fileSystem))
    , state_(std::make_shared<State>()) {}

FakeAudioFileConverter::~FakeAudioFileConverter() {
    state_->destroyed = true;
}

bool FakeAudioFileConverter::convertToEngineSampleRate(const std::string& sourcePath,
                                                       const std::string& targetPath) {
    state_->conversions.emplace_back(sourcePath, targetPath);
    const std::optional<core::AudioClip> source = decodeFakeFile(*fileSystem_, sourcePath);
    if (state_->failing || !source)
        return false;
    // Output frames per source frame: 100 frames at 24000 Hz give a ratio of 2 and 200 frames, 100
    // frames at 96000 Hz give 0.5 and 50.
    const double ratio = 48000.0 / source->getSampleRate();
    const auto frames = static_cast<std::size_t>(
        std::llround(ratio * static_cast<double>(source->getNumSamples())));
    std::vector<std::vector<float>> channels;
    for (std::size_t c = 0; c < source->getNumChannels(); ++c) {
        const std::vector<float>& in = source->getChannel(c);
        std::vector<float> out(frames);
        // Dividing by the ratio leads back to the source: at a ratio of 2, outputs 0 and 1 both
        // read input 0. The cap holds the index inside the channel whatever the division rounds
        // to; it needs at least one frame, and decodeFakeFile() refuses empty clips.
        for (std::size_t i = 0; i < frames; ++i)
            out[i] = in[std::min(in.size() - 1,
                                 static_cast<std::size_t>(static_cast<double>(i) / ratio))];
        channels.push_back(std::move(out));
    }
    fileSystem_->writeAudio(targetPath, core::AudioClip(std::move(channels), 48000.0), 32);
    return true;
}

} // namespace tk::qel::test
