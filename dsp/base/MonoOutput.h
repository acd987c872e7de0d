#pragma once

#include <cstddef>
#include <vector>

#include "dsp/base/BufferView.h"

namespace tk::dsp {

// For processors that read channel 0 and write one channel that follows the
// input's frame count: refuses a view without channels with the DspException
// "<processor> requires at least one channel", and sizes output to the
// input's frame count (allocating only when that count grows beyond what the
// buffer held). Returns the frame count.
std::size_t prepareMonoOutput(const BufferView& input, std::vector<float>& output,
                              const char* processor);

} // namespace tk::dsp
