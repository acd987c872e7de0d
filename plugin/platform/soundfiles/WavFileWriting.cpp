#include "plugin/platform/soundfiles/WavFileWriting.h"

#include <algorithm>
#include <exception>
#include <limits>
#include <memory>

#include <juce_audio_formats/juce_audio_formats.h>

#include "core/platform/WorkStopScope.h"
#include "plugin/platform/storage/FileReplacement.h"
#include "plugin/platform/storage/SystemWriteFault.h"

namespace tk::qel {
namespace {

constexpr std::size_t kFramesPerWrite = 1 << 16;
// More than the WAV header JUCE writes before the samples.
constexpr std::size_t kHeaderAllowance = 4096;

bool encodeInto(juce::MemoryBlock& encoded, const core::AudioClip& clip, int bitsPerSample) {
    auto stream = std::make_unique<juce::MemoryOutputStream>(encoded, false);
    // The stream grows its block by at most 1 MB at a time, each growth a
    // reallocation that may copy all written so far: for a ten-minute clip
    // that is hundreds of copies of up to 230 MB. The size is known, so the
    // block is made whole at once.
    const auto bytesPerSample = static_cast<std::size_t>(std::max(bitsPerSample, 8) / 8);
    stream->preallocate(clip.getNumSamples() * clip.getNumChannels() * bytesPerSample +
                        kHeaderAllowance);
    juce::WavAudioFormat wav;
    const auto numChannels = static_cast<unsigned int>(clip.getNumChannels());
    std::unique_ptr<juce::AudioFormatWriter> writer(
        wav.createWriterFor(stream.get(), clip.getSampleRate(), numChannels, bitsPerSample, {}, 0));
    if (writer == nullptr)
        return false;
    (void)stream.release(); // the writer owns it now

    const float* sources[3] = {clip.getChannel(0).data(),
                               clip.getNumChannels() > 1 ? clip.getChannel(1).data() : nullptr,
                               nullptr};
    for (std::size_t start = 0; start < clip.getNumSamples(); start += kFramesPerWrite) {
        // Nothing is on disk yet: a stop of the work (a close, a render
        // writer's cancel) ends the write here.
        if (core::isWorkStopRequested())
            return false;
        const auto count = std::min(kFramesPerWrite, clip.getNumSamples() - start);
        const float* block[3] = {sources[0] + start,
                                 sources[1] != nullptr ? sources[1] + start : nullptr, nullptr};
        if (!writer->writeFromFloatArrays(block, static_cast<int>(numChannels),
                                          static_cast<int>(count)))
            return false;
    }
    writer.reset(); // completes the header and hands the bytes to `encoded`
    return true;
}

} // namespace

bool writeWavFile(const core::AudioClip& clip, const std::string& path, int bitsPerSample,
                  core::WriteFault* fault, WriteStop* stop) {
    const auto failed = [fault](core::WriteFault why) {
        if (fault != nullptr)
            *fault = why;
        return false;
    };
    const auto target = fileAtAbsolutePath(path);
    const double rate = clip.getSampleRate();
    if (!target || clip.isEmpty() || !(rate > 0.0) || rate > std::numeric_limits<int>::max())
        return failed(core::WriteFault::NotEncoded);
    try {
        juce::MemoryBlock encoded;
        if (!encodeInto(encoded, clip, bitsPerSample))
            return failed(core::isWorkStopRequested() ? core::WriteFault::Unknown
                                                      : core::WriteFault::NotEncoded);
        int error = 0;
        if (!replaceFileThroughTemporary(
                *target,
                [&encoded, &error](const juce::File& temporary) {
                    return writeWholeFile(temporary, encoded.getData(), encoded.getSize(), &error);
                },
                &error, stop))
            return failed(error != 0 ? writeFaultOfErrno(error) : core::WriteFault::Unknown);
        return true;
    } catch (const std::exception&) {
        return failed(core::WriteFault::NotEncoded); // out of memory
    }
}

} // namespace tk::qel
