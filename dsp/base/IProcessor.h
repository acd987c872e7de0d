#pragma once

#include "dsp/base/BufferView.h"

namespace tk::dsp {

// One block in, one block out. The returned view points into the processor's
// own buffers and stays valid until the next process() call on the same
// object or its destruction. An instance serves one stream on one thread.
class IProcessor {
public:
    virtual ~IProcessor() = default;
    virtual BufferView process(const BufferView& input) = 0;
};

} // namespace tk::dsp
