#pragma once

#include <cstddef>

#include "dsp/base/BufferView.h"

namespace tk::dsp {

// A two-channel view of frames samples each: left and right, or any other
// pair a processor reads side by side (a signal and its delay curve).
inline BufferView stereoView(float* left, float* right, std::size_t frames) {
    BufferView view;
    view.channels[0] = left;
    view.channels[1] = right;
    view.numChannels = 2;
    view.numFrames = frames;
    return view;
}

} // namespace tk::dsp
