/*
 * Formats both byte counts into the message passed to the base exception, leaving no separate
 * fields from which a catcher could read them.
 */
#include "dsp/hrtf/HrtfDatasetSizeMismatchException.h"

#include <string>

namespace tk::dsp {

HrtfDatasetSizeMismatchException::HrtfDatasetSizeMismatchException(std::size_t expectedBytes,
                                                                   std::size_t actualBytes)
    : DspException("HRTF dataset size mismatch: expected " + std::to_string(expectedBytes) +
                   " bytes, got " + std::to_string(actualBytes) + " bytes.") {}

} // namespace tk::dsp
