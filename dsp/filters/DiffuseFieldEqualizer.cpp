#include "dsp/filters/DiffuseFieldEqualizer.h"

#include <algorithm>
#include <cmath>

#include "dsp/base/IFactory.h"
#include "dsp/base/IProcessor.h"
#include "dsp/base/MonoView.h"
#include "dsp/convolution/RealFft.h"
#include "dsp/hrtf/IHrtfDatabase.h"
#include "dsp/simd/FusedKernels.h"

namespace tk::dsp {

DiffuseFieldEqualizer::DiffuseFieldEqualizer(const IHrtfDatabase& database, std::size_t taps,
                                             const IFactory& factory) {
    if (taps == 0)
        return;
    const std::size_t bins = taps / 2 + 1;
    const std::vector<float> magnitude = database.diffuseFieldMagnitude(bins);
    if (magnitude.size() != bins)
        return;

    // Alternating signs move the zero-phase response to the middle of the kernel.
    std::vector<float> re(bins), im(bins, 0.0f);
    for (std::size_t k = 0; k < bins; ++k)
        re[k] = (k % 2 == 0) ? magnitude[k] : -magnitude[k];
    std::vector<float> response(taps);
    RealFft fft(taps);
    fft.ifft(response.data(), re.data(), im.data());

    const auto window = factory.createHannWindowProcessor();
    const BufferView windowed = window->process(monoView(response.data(), taps));
    kernel_.assign(windowed.channels[0], windowed.channels[0] + windowed.numFrames);

    double energy = 0.0;
    for (const float v : kernel_)
        energy += static_cast<double>(v) * static_cast<double>(v);
    if (energy > 0.0) {
        const float scale = static_cast<float>(1.0 / std::sqrt(energy));
        for (float& v : kernel_)
            v *= scale;
    }
}

void DiffuseFieldEqualizer::process(std::vector<float>& signal) const {
    const std::size_t length = signal.size();
    const std::size_t taps = kernel_.size();
    if (length == 0 || taps == 0)
        return;

    // y[i] collects h[k] * x[i + N/2 - k] for k ascending. Running k in the
    // outer loop keeps that order for every output while the inner loop runs
    // over consecutive outputs (vectorised); tiles keep the outputs in cache.
    constexpr std::ptrdiff_t kTile = 4096;
    const std::ptrdiff_t half = static_cast<std::ptrdiff_t>(taps / 2);
    const std::ptrdiff_t size = static_cast<std::ptrdiff_t>(length);
    std::vector<float> out(length, 0.0f);
    for (std::ptrdiff_t tileStart = 0; tileStart < size; tileStart += kTile) {
        const std::ptrdiff_t tileEnd = std::min<std::ptrdiff_t>(tileStart + kTile, size);
        for (std::size_t k = 0; k < taps; ++k) {
            // Input index j = i + shift must lie in [0, length).
            const std::ptrdiff_t shift = half - static_cast<std::ptrdiff_t>(k);
            const std::ptrdiff_t first = std::max(tileStart, -shift);
            const std::ptrdiff_t last = std::min(tileEnd, size - shift);
            if (first < last)
                kernels::multiplyAccumulate(kernel_[k], signal.data() + first + shift,
                                            out.data() + first,
                                            static_cast<std::size_t>(last - first));
        }
    }
    signal.swap(out);
}

} // namespace tk::dsp
