#pragma once

#include <soxr.h>

namespace tk::qel::audio {

// The one conversion quality of the system: very-high quality (28-bit
// precision, computed in double), linear phase, so that a converted clip or
// stream keeps its timing at every frequency.
inline soxr_quality_spec_t makeSoxrQuality() noexcept
{
    return soxr_quality_spec(SOXR_VHQ, SOXR_LINEAR_PHASE);
}

// One thread; the smallest transform size the library allows, which shortens
// the converter's bursts (and so the stream's lead) to about a third of the
// default without changing the filter.
inline soxr_runtime_spec_t makeSoxrRuntime() noexcept
{
    soxr_runtime_spec_t runtime = soxr_runtime_spec(1);
    runtime.log2_min_dft_size = 8;
    return runtime;
}

} // namespace tk::qel::audio
