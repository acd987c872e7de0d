#pragma once

#include <algorithm>
#include <cstddef>
#include <vector>

#include "dsp/base/BufferView.h"

namespace tk::qel::test {

// Planar float storage with a BufferView over it, as a host hands the engine
// its output buffer.
struct HostBlock {
    HostBlock(std::size_t channels, std::size_t frames, float fill = 0.0f)
        : data(channels, std::vector<float>(frames, fill)) {
        for (std::size_t c = 0; c < channels; ++c)
            view.channels[c] = data[c].data();
        view.numChannels = channels;
        view.numFrames = frames;
    }

    // A copy would point into the original's samples; a move keeps the
    // vectors' storage, so the view stays valid.
    HostBlock(const HostBlock&) = delete;
    HostBlock& operator=(const HostBlock&) = delete;
    HostBlock(HostBlock&&) = default;
    HostBlock& operator=(HostBlock&&) = default;

    // Clears the first `frames` frames (at most the block's length) and narrows
    // the view to them, as a host hands over a shorter block of the same
    // buffer; allocates nothing.
    const dsp::BufferView& cleared(std::size_t frames) {
        frames = std::min(frames, data.empty() ? std::size_t{0} : data[0].size());
        for (auto& channel : data)
            std::fill(channel.begin(), channel.begin() + static_cast<std::ptrdiff_t>(frames), 0.0f);
        view.numFrames = frames;
        return view;
    }

    std::vector<std::vector<float>> data;
    dsp::BufferView view;
};

} // namespace tk::qel::test
