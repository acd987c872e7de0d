#include "audio/ClipConversion.h"

#include <algorithm>
#include <cstddef>
#include <memory>
#include <stdexcept>
#include <string>
#include <utility>

#include <soxr.h>

#include "audio/FrameRatio.h"
#include "audio/SoxrSettings.h"
#include "core/model/errors/InvalidSampleRateException.h"
#include "core/platform/WorkBlocks.h"
#include "core/platform/WorkStopScope.h"

namespace tk::qel::audio {
namespace {
// A copy made block by block, giving up at a stop.
std::vector<float> copyInBlocks(const std::vector<float>& samples) {
    std::vector<float> copy;
    copy.reserve(samples.size());
    if (!core::forEachWorkBlock(samples.size(), [&](std::size_t begin, std::size_t end) {
            copy.insert(copy.end(), samples.begin() + static_cast<std::ptrdiff_t>(begin),
                        samples.begin() + static_cast<std::ptrdiff_t>(end));
        }))
        throw std::runtime_error("resampling stopped");
    return copy;
}

void requirePositiveRates(double sourceRate, double destinationRate) {
    if (!(sourceRate > 0.0) || !(destinationRate > 0.0))
        throw core::InvalidSampleRateException("Resampler sample rates must be positive");
}
} // namespace

std::vector<float> resampleChannel(const std::vector<float>& samples, double sourceRate,
                                   double destinationRate) {
    requirePositiveRates(sourceRate, destinationRate);
    if (sourceRate == destinationRate || samples.empty())
        return copyInBlocks(samples);
    const FrameRatio ratio(sourceRate, destinationRate);
    const auto total = static_cast<std::size_t>(ratio.roundScaled(samples.size()));
    // Reserved, then cleared a block ahead of the output: a stop comes
    // before the whole channel's memory has been touched.
    std::vector<float> result;
    result.reserve(total);
    if (total == 0)
        return result;
    // The input goes to the library in blocks, then its end is signalled so
    // that the filter's tail comes out; output starts at input time 0.
    // soxr_oneshot would take the whole input in one call, which the library
    // copies into a buffer it grows as it goes: for ten minutes at 96 kHz that
    // is seconds of copying and about 700 MB more per channel, and on a busy
    // machine the swapping that follows takes minutes. Should the library
    // return a frame fewer than asked, the zeros added at the end stand for
    // the silence after it.
    const soxr_io_spec_t io = soxr_io_spec(SOXR_FLOAT32_I, SOXR_FLOAT32_I);
    const soxr_quality_spec_t quality = makeSoxrQuality();
    const soxr_runtime_spec_t runtime = makeSoxrOneShotRuntime();
    soxr_error_t error = nullptr;
    const std::unique_ptr<soxr, decltype(&soxr_delete)> resampler(
        soxr_create(sourceRate, destinationRate, 1, &error, &io, &quality, &runtime), &soxr_delete);
    if (error != nullptr || resampler == nullptr)
        throw std::runtime_error(std::string("soxr: ") +
                                 (error != nullptr ? error : "no resampler"));
    constexpr std::size_t kBlock = std::size_t{1} << 16;
    std::size_t taken = 0;
    std::size_t given = 0;
    while (given < total) {
        if (core::isWorkStopRequested())
            throw std::runtime_error("resampling stopped");
        result.resize(std::min(total, given + kBlock)); // within the reserve
        const bool ended = taken == samples.size();
        // A null input with no frames tells the library the input has ended.
        const float* in = ended ? nullptr : samples.data() + taken;
        const std::size_t offered = ended ? 0 : std::min(kBlock, samples.size() - taken);
        std::size_t used = 0;
        std::size_t made = 0;
        error = soxr_process(resampler.get(), in, offered, &used, result.data() + given,
                             result.size() - given, &made);
        if (error != nullptr)
            throw std::runtime_error(std::string("soxr: ") + error);
        taken += used;
        given += made;
        if (made == 0 && (ended || used == 0))
            break; // the tail is out (or the library takes nothing more)
    }
    result.resize(total);
    return result;
}

core::AudioClip resampleClip(const core::AudioClip& clip, double destinationRate) {
    requirePositiveRates(clip.getSampleRate(), destinationRate);
    std::vector<std::vector<float>> channels;
    channels.reserve(clip.getNumChannels());
    for (std::size_t c = 0; c < clip.getNumChannels(); ++c)
        channels.push_back(
            resampleChannel(clip.getChannel(c), clip.getSampleRate(), destinationRate));
    return core::AudioClip(std::move(channels), destinationRate);
}

} // namespace tk::qel::audio
