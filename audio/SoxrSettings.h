#pragma once

#include <soxr.h>

namespace tk::qel::audio {

// The one conversion quality of the system: very-high quality (28-bit
// precision, computed in double), linear phase, so that a converted clip or
// stream keeps its timing at every frequency.
inline soxr_quality_spec_t makeSoxrQuality() noexcept {
    return soxr_quality_spec(SOXR_VHQ, SOXR_LINEAR_PHASE);
}

// Streaming: one thread and transforms of at most 2^10 points. The library
// filters in transform-sized blocks, and its output comes in bursts of that
// size; small transforms cut the stream's lead at 48 -> 44.1 kHz from about
// 1900 to about 880 input frames, at about the same cost per frame, without
// changing the filter.
inline soxr_runtime_spec_t makeSoxrStreamingRuntime() noexcept {
    soxr_runtime_spec_t runtime = soxr_runtime_spec(1);
    runtime.log2_min_dft_size = 8;
    runtime.log2_large_dft_size = 10;
    return runtime;
}

// One-shot conversion of a whole clip: one thread, the library's transform
// sizes (large transforms are the fastest for long inputs; latency does not
// matter there).
inline soxr_runtime_spec_t makeSoxrOneShotRuntime() noexcept {
    return soxr_runtime_spec(1);
}

} // namespace tk::qel::audio
