#pragma once

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <vector>

#include "dsp/convolution/RealFft.h"

namespace tk::dsp::test {

// Short-time energy of x between loHz and hiHz: Hann-windowed frames of
// `frame` samples every frame / 2, summed |X|² over the band's bins.
inline std::vector<double> bandEnergies(const std::vector<float>& x, double loHz, double hiHz,
                                        double sampleRate, std::size_t frame = 2048) {
    RealFft fft(frame);
    std::vector<float> buffer(frame), re(frame / 2 + 1), im(frame / 2 + 1);
    const auto firstBin = std::size_t(std::ceil(loHz * double(frame) / sampleRate));
    const auto lastBin =
        std::min(frame / 2, std::size_t(std::floor(hiHz * double(frame) / sampleRate)));
    std::vector<double> energies;
    for (std::size_t start = 0; start + frame <= x.size(); start += frame / 2) {
        for (std::size_t i = 0; i < frame; ++i)
            buffer[i] =
                x[start + i] * float(0.5 - 0.5 * std::cos(2.0 * M_PI * double(i) / double(frame)));
        fft.fft(buffer.data(), re.data(), im.data());
        double e = 0.0;
        for (std::size_t k = firstBin; k <= lastBin; ++k)
            e += double(re[k]) * re[k] + double(im[k]) * im[k];
        energies.push_back(e);
    }
    return energies;
}

// A frame short enough for a decay of rt60 seconds to span at least 16 hops
// over 30 dB (at most 4096 samples).
inline std::size_t frameForDecay(double rt60, double sampleRate) {
    std::size_t frame = 4096;
    while (frame > 64 && double(frame / 2) > rt60 * sampleRate / 32.0)
        frame /= 2;
    return frame;
}

// The reverberation time (seconds for 60 dB) of the band, over the summed
// frame energies of an ensemble of signals: Schroeder's backward-integrated
// energy decay curve (M. R. Schroeder, "New method of measuring reverberation
// time", JASA 37, 1965) with a least-squares line from 5 dB down to floorDb
// below its start (-35: the T30 range of ISO 3382-1), extrapolated to 60 dB.
inline double measuredRT60(const std::vector<std::vector<float>>& ensemble, double loHz,
                           double hiHz, double sampleRate, double floorDb = -35.0,
                           std::size_t frame = 4096) {
    std::vector<double> energies;
    for (const auto& x : ensemble) {
        const auto e = bandEnergies(x, loHz, hiHz, sampleRate, frame);
        energies.resize(std::max(energies.size(), e.size()), 0.0);
        for (std::size_t f = 0; f < e.size(); ++f)
            energies[f] += e[f];
    }
    std::vector<double> decay(energies.size() + 1, 0.0);
    for (std::size_t f = energies.size(); f-- > 0;)
        decay[f] = decay[f + 1] + energies[f];
    if (energies.empty() || !(decay[0] > 0.0))
        return 0.0;
    double n = 0, sx = 0, sy = 0, sxx = 0, sxy = 0;
    for (std::size_t f = 0; f < energies.size(); ++f) {
        const double level = 10.0 * std::log10(std::max(decay[f] / decay[0], 1e-30));
        if (level > -5.0 || level < floorDb)
            continue;
        const double t = double(f) * double(frame / 2) / sampleRate;
        n += 1;
        sx += t;
        sy += level;
        sxx += t * t;
        sxy += t * level;
    }
    const double slope = (n * sxy - sx * sy) / (n * sxx - sx * sx); // dB per second
    return -60.0 / slope;
}

} // namespace tk::dsp::test
