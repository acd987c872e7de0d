#include "dsp/reverb/VelvetNoiseProcessor.h"

#include <algorithm>
#include <cmath>

#include "dsp/base/MonoView.h"

namespace tk::dsp {
namespace {

std::uint32_t seedFromDevice() {
    std::random_device device("/dev/urandom");
    return device();
}

// round(seconds · rate) as a sample count; 0 for anything not positive or NaN.
std::size_t sampleCount(double seconds, double rate, std::size_t limit) {
    const double n = std::round(seconds * rate);
    if (!(n > 0.0))
        return 0;
    // Beyond what a vector can hold: let the allocation report it.
    return n >= static_cast<double>(limit) ? limit : static_cast<std::size_t>(n);
}

} // namespace

VelvetNoiseProcessor::VelvetNoiseProcessor(float sampleRate)
    : VelvetNoiseProcessor(sampleRate, seedFromDevice()) {}

VelvetNoiseProcessor::VelvetNoiseProcessor(float sampleRate, std::uint32_t seed)
    : sampleRate_(sampleRate)
    , twister_(seed) {}

void VelvetNoiseProcessor::setStartIps(std::size_t impulsesPerSecond) {
    startIps_ = std::max<std::size_t>(1, impulsesPerSecond);
}

void VelvetNoiseProcessor::setEndIps(std::size_t impulsesPerSecond) {
    endIps_ = std::max<std::size_t>(1, impulsesPerSecond);
}

void VelvetNoiseProcessor::setAmplitudeScattering(float scattering) {
    scattering_ = std::isnan(scattering) ? 0.0f : std::clamp(scattering, 0.0f, 1.0f);
}

void VelvetNoiseProcessor::setDuration(std::chrono::duration<double> seconds) {
    duration_ = seconds;
}

BufferView VelvetNoiseProcessor::process(const BufferView&) {
    const double rate = static_cast<double>(sampleRate_);
    const std::size_t n = sampleCount(duration_.count(), rate, output_.max_size());
    output_.assign(n, 0.0f);
    if (n == 0)
        return BufferView{};

    const float r = 1.0f - scattering_;
    const double start = static_cast<double>(startIps_);
    const double span = static_cast<double>(endIps_) - start; // in double: no unsigned wrap-around
    std::size_t index = 0;
    while (index < n) {
        const double ips = start + (static_cast<double>(index) / static_cast<double>(n)) * span;
        // At least 1; the upper bound only keeps the conversion and index + step defined.
        const double stepSamples = std::clamp(std::round(rate / ips), 1.0, 0x1p62);
        const auto step = static_cast<std::size_t>(stepSamples);
        const std::size_t offset =
            std::uniform_int_distribution<std::size_t>(0, step - 1)(twister_);
        if (offset < n - index) {
            const float sign = (twister_() & 1u) != 0 ? -1.0f : 1.0f;
            float u = static_cast<float>(static_cast<double>(twister_()) / 4294967296.0);
            // The float rounding of draws just below 2^32 would reach 1.
            u = std::min(u, std::nextafter(1.0f, 0.0f));
            output_[index + offset] = sign * (r + (1.0f - r) * u);
        }
        if (step >= n - index)
            break;
        index += step;
    }
    return monoView(output_.data(), n);
}

} // namespace tk::dsp
