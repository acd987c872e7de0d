#pragma once

#include <cstddef>

#include "dsp/base/DspException.h"

namespace tk::dsp {

// Raised when an embedded response table's size word disagrees with its layout.
class HrtfDatasetSizeMismatchException : public DspException {
public:
    HrtfDatasetSizeMismatchException(std::size_t expectedBytes, std::size_t actualBytes);
};

} // namespace tk::dsp
