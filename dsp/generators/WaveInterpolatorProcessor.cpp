/*
 * Evaluates four waveforms at each phase sample and sums them with weights taken from how near the
 * position lies to each waveform's corner, writing to a buffer that the next call reuses.
 */
#include "dsp/generators/WaveInterpolatorProcessor.h"

#include <algorithm>
#include <cmath>

#include "dsp/base/MonoOutput.h"
#include "dsp/base/MonoView.h"
#include "dsp/base/Waveform.h"

namespace tk::dsp {

WaveInterpolatorProcessor::WaveInterpolatorProcessor(std::size_t blockSize)
    : output_(blockSize, 0.0f) {}

BufferView WaveInterpolatorProcessor::process(const BufferView& input) {
    const std::size_t n = prepareMonoOutput(input, output_, "WaveInterpolatorProcessor");

    // At position (0.5, 0) sine and saw each weigh 0.5, while triangle and square lie more than 1
    // away and clamp to 0.
    auto weight = [this](const Point& corner) {
        return 1.0f - std::min(position_.distance(corner), 1.0f);
    };
    // Computed once per call, so the blend stays constant within a block.
    const float wSine = weight(sine_), wTriangle = weight(triangle_), wSaw = weight(saw_),
                wSquare = weight(square_);
    const float* phase = input.channels[0];
    for (std::size_t i = 0; i < n; ++i) {
        const float x = phase[i];
        float y = Waveform::sine(x) * wSine;
        y = std::fma(Waveform::triangle(x), wTriangle, y);
        y = std::fma(Waveform::saw(x), wSaw, y);
        y = std::fma(Waveform::square(x), wSquare, y);
        output_[i] = y;
    }
    return monoView(output_.data(), n);
}

void WaveInterpolatorProcessor::setPosition(float x, float y) {
    position_ = {x, y};
}

} // namespace tk::dsp
