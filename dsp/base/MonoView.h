#pragma once

#include <cstddef>

#include "dsp/base/BufferView.h"

namespace tk::dsp {

// A one-channel view of frames samples.
inline BufferView monoView(float* samples, std::size_t frames) {
    BufferView view;
    view.channels[0] = samples;
    view.numChannels = 1;
    view.numFrames = frames;
    return view;
}

} // namespace tk::dsp
