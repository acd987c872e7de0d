#include "dsp/base/MonoOutput.h"

#include <string>

#include "dsp/base/DspException.h"

namespace tk::dsp {

std::size_t prepareMonoOutput(const BufferView& input, std::vector<float>& output,
                              const char* processor) {
    if (input.numChannels == 0)
        throw DspException(std::string(processor) + " requires at least one channel");
    if (output.size() != input.numFrames)
        output.resize(input.numFrames);
    return input.numFrames;
}

} // namespace tk::dsp
