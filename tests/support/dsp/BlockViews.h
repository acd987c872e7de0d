#pragma once

#include <cmath>
#include <complex>
#include <cstddef>
#include <vector>

#include "dsp/base/BufferView.h"
#include "dsp/base/MonoView.h"

namespace tk::dsp::test {

// A view over caller-owned channels (all of equal length).
inline BufferView viewOf(std::vector<std::vector<float>>& channels) {
    BufferView view;
    for (std::size_t c = 0; c < channels.size(); ++c)
        view.channels[c] = channels[c].data();
    view.numChannels = channels.size();
    view.numFrames = channels.empty() ? 0 : channels[0].size();
    return view;
}

inline BufferView viewOf(std::vector<float>& channel) {
    return monoView(channel.data(), channel.size());
}

// A view over frames [begin, begin + count) of every channel.
inline BufferView sliceOf(std::vector<std::vector<float>>& channels, std::size_t begin,
                          std::size_t count) {
    BufferView view;
    for (std::size_t c = 0; c < channels.size(); ++c)
        view.channels[c] = channels[c].data() + begin;
    view.numChannels = channels.size();
    view.numFrames = count;
    return view;
}

inline std::vector<float> channelOf(const BufferView& view, std::size_t channel = 0) {
    return {view.channels[channel], view.channels[channel] + view.numFrames};
}

// Magnitude of the discrete-time Fourier transform of h at frequency hz, in double.
inline double magnitudeAt(const std::vector<float>& h, double hz, double sampleRate) {
    std::complex<double> sum = 0.0;
    const double w = 2.0 * M_PI * hz / sampleRate;
    for (std::size_t n = 0; n < h.size(); ++n)
        sum += double(h[n]) * std::polar(1.0, -w * double(n));
    return std::abs(sum);
}

// Splits total frames into consecutive awkward block lengths (cycled).
inline std::vector<std::size_t> awkwardBlocks(std::size_t total) {
    static const std::size_t lengths[] = {1, 2, 13, 25, 4, 8, 12, 97};
    std::vector<std::size_t> blocks;
    for (std::size_t i = 0; total > 0; ++i) {
        const std::size_t n = lengths[i % 8] < total ? lengths[i % 8] : total;
        blocks.push_back(n);
        total -= n;
    }
    return blocks;
}

} // namespace tk::dsp::test
