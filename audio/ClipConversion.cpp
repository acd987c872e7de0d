#include "audio/ClipConversion.h"

#include <stdexcept>
#include <string>
#include <utility>

#include <soxr.h>

#include "audio/FrameRatio.h"
#include "audio/SoxrSettings.h"
#include "core/model/InvalidSampleRateException.h"

namespace tk::qel::audio {
namespace {
void requirePositiveRates(double sourceRate, double destinationRate) {
    if (!(sourceRate > 0.0) || !(destinationRate > 0.0))
        throw core::InvalidSampleRateException("Resampler sample rates must be positive");
}
} // namespace

std::vector<float> resampleChannel(const std::vector<float>& samples, double sourceRate,
                                   double destinationRate) {
    requirePositiveRates(sourceRate, destinationRate);
    if (sourceRate == destinationRate || samples.empty())
        return samples;
    const FrameRatio ratio(sourceRate, destinationRate);
    std::vector<float> result(static_cast<std::size_t>(ratio.roundScaled(samples.size())), 0.0f);
    if (result.empty())
        return result;
    // soxr_oneshot feeds the whole input, then signals its end so that the
    // filter's tail comes out; output starts at input time 0. Should the
    // library return a frame fewer than asked, the zeros already there stand
    // for the silence after the end.
    const soxr_io_spec_t io = soxr_io_spec(SOXR_FLOAT32_I, SOXR_FLOAT32_I);
    const soxr_quality_spec_t quality = makeSoxrQuality();
    const soxr_runtime_spec_t runtime = makeSoxrOneShotRuntime();
    std::size_t taken = 0;
    std::size_t given = 0;
    const soxr_error_t error =
        soxr_oneshot(sourceRate, destinationRate, 1, samples.data(), samples.size(), &taken,
                     result.data(), result.size(), &given, &io, &quality, &runtime);
    if (error != nullptr)
        throw std::runtime_error(std::string("soxr: ") + error);
    return result;
}

core::AudioClip resampleClip(const core::AudioClip& clip, double destinationRate) {
    requirePositiveRates(clip.getSampleRate(), destinationRate);
    if (clip.getSampleRate() == destinationRate)
        return clip;
    std::vector<std::vector<float>> channels;
    channels.reserve(clip.getNumChannels());
    for (std::size_t c = 0; c < clip.getNumChannels(); ++c)
        channels.push_back(
            resampleChannel(clip.getChannel(c), clip.getSampleRate(), destinationRate));
    return core::AudioClip(std::move(channels), destinationRate);
}

} // namespace tk::qel::audio
