#pragma once

#include <cmath>
#include <cstddef>
#include <numbers>
#include <random>
#include <vector>

// Test signals for tests and benchmarks alike. Every random signal takes its
// seed explicitly, so that a run can be repeated sample for sample.
namespace tk::dsp::test {

// Uniform noise in [-scale, scale) from an explicitly seeded generator.
inline std::vector<float> seededNoise(std::size_t frames, unsigned seed, float scale = 1.0f) {
    std::mt19937 random(seed);
    std::uniform_real_distribution<float> value(-1.0f, 1.0f);
    std::vector<float> x(frames);
    for (float& s : x)
        s = scale * value(random);
    return x;
}

// `channels` channels of seededNoise, drawn one channel after another from one
// generator.
inline std::vector<std::vector<float>> seededNoiseChannels(std::size_t channels, std::size_t frames,
                                                           unsigned seed, float scale = 1.0f) {
    std::mt19937 random(seed);
    std::uniform_real_distribution<float> value(-1.0f, 1.0f);
    std::vector<std::vector<float>> x(channels, std::vector<float>(frames));
    for (auto& channel : x)
        for (float& s : channel)
            s = scale * value(random);
    return x;
}

// amplitude · sin(2π · frequency · n / rate + phase), computed in double.
inline std::vector<float> sine(std::size_t frames, double frequency, double rate,
                               float amplitude = 1.0f, double phase = 0.0) {
    std::vector<float> x(frames);
    const double step = 2.0 * std::numbers::pi * frequency / rate;
    for (std::size_t n = 0; n < frames; ++n)
        x[n] = amplitude * static_cast<float>(std::sin(step * static_cast<double>(n) + phase));
    return x;
}

// `amplitude` at frame `at`, silence elsewhere.
inline std::vector<float> impulse(std::size_t frames, std::size_t at = 0, float amplitude = 1.0f) {
    std::vector<float> x(frames, 0.0f);
    if (at < frames)
        x[at] = amplitude;
    return x;
}

// start + step · n.
inline std::vector<float> ramp(std::size_t frames, float start = 0.0f, float step = 1.0f) {
    std::vector<float> x(frames);
    for (std::size_t n = 0; n < frames; ++n)
        x[n] = start + step * static_cast<float>(n);
    return x;
}

} // namespace tk::dsp::test
