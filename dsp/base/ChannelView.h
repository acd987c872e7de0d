#pragma once

#include <cstddef>

namespace tk::dsp {

// One channel of samples.
struct ChannelView {
    float* samples;
    std::size_t count;
};

} // namespace tk::dsp
