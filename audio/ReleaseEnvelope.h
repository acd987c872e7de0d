#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace tk::qel::audio {

// The 5 ms linear fade of a stopping player: after start() the gains run
// (length - 1) / length, ..., 1 / length, 0 and then stay 0 (240 steps at
// 48 kHz). [audio thread] fill() allocates nothing for blocks up to the
// prepared block size.
class ReleaseEnvelope {
public:
    ReleaseEnvelope(float sampleRate, std::size_t blockSize);

    void start() noexcept { remaining_ = length_; }
    // Takes over another envelope's fade where it stands (idle when it is).
    void continueFrom(const ReleaseEnvelope& other) noexcept {
        remaining_ = other.remaining_ < length_ ? other.remaining_ : length_;
    }
    bool isActive() const noexcept { return remaining_ != 0; }
    void reset() noexcept { remaining_ = 0; }

    // The gains of the next `count` frames: 1 for the first `hold` frames,
    // then the ramp from where it stands. The buffer stays valid until the
    // next call.
    const float* fill(std::size_t count, std::size_t hold);

    // length = max(1, floor(sampleRate * 0.005)) computed in float; the fade
    // is made inactive.
    void prepare(float sampleRate, std::size_t blockSize);

private:
    std::uint64_t length_ = 1;
    std::uint64_t remaining_ = 0;
    std::vector<float> gains_;
};

} // namespace tk::qel::audio
