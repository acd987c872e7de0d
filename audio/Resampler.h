#pragma once

#include <cstddef>
#include <memory>

namespace tk::qel::audio {

// Streaming sample-rate conversion of one channel of 32-bit floats in blocks
// of at most a fixed size, over libsoxr (very-high quality, linear phase).
//
// Output contract (what the engine's output stage relies on):
// - The stream is time-aligned: output frame j corresponds to input time
//   j * source / destination.
// - The first getInputFramesBeforeFirstOutput() - 1 input frames produce no
//   output at all; from then on every call returns the frames that are due, so
//   the output flows steadily (each block of b input frames yields
//   floor or ceil of b * destination / source frames) and never exceeds
//   getMaxOutputFrames(). A caller that primes the stream with
//   getInputFramesBeforeFirstOutput() - 1 zeros therefore hears its signal
//   round((n - 1) * destination / source) output frames later, with no gap.
// - The converter computes in bursts; the wrapper absorbs them in a buffer of
//   its own, sized at construction. The lead n - 1 is measured by the wrapper
//   itself at construction (the largest lookahead of the converter over a run
//   of silence, fed one frame at a time), so it holds for any block pattern.
//
// Equal rates bypass the converter: process() copies, and nothing is delayed.
//
// Thread use: an instance belongs to one thread at a time. process() neither
// allocates nor locks (the converter's own buffers are grown by a warm-up run
// at construction); construction and reset() do the heavy work.
class Resampler {
public:
    // Throws InvalidSampleRateException "Resampler sample rates must be
    // positive" when either rate is not greater than 0 (tested first), and
    // OutOfRangeException "Resampler block size must not be zero".
    Resampler(double sourceRate, double destinationRate, std::size_t blockSize);
    ~Resampler();

    Resampler(const Resampler&) = delete;
    Resampler& operator=(const Resampler&) = delete;

    // Converts up to blockSize input frames and returns the number of output
    // frames written (0 for 0 input frames). Throws OutOfRangeException
    // "Resampler input block exceeds the configured block size" and
    // "Resampler output buffer is smaller than getMaxOutputFrames()".
    std::size_t process(const float* input, std::size_t inputFrames, float* output,
                        std::size_t outputCapacity);

    // Most frames one process() call can write; blockSize when bypassed.
    std::size_t getMaxOutputFrames() const noexcept;
    // Input frames fed before the first output frame appears (0 when
    // bypassed): the stream's lead plus 1.
    std::size_t getInputFramesBeforeFirstOutput() const noexcept;

    // Forgets all signal history, as if freshly built. Runs the converter over
    // silence until the old signal has left it; does not allocate, but costs
    // about as much as converting the lead's worth of frames.
    void reset();
    // Starts again exactly as a fresh converter of the same rates and block
    // size would, output bit for bit, without measuring the lead again:
    // about the cost of converting a second of silence. Allocates.
    void renew();

    bool isBypassed() const noexcept;
    double getSourceSampleRate() const noexcept;
    double getDestinationSampleRate() const noexcept;

private:
    class Impl;
    std::unique_ptr<Impl> impl_;
    double sourceRate_;
    double destinationRate_;
    std::size_t blockSize_;
};

} // namespace tk::qel::audio
