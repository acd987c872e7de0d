#pragma once

#include <cstddef>

namespace tk::dsp {

// Zeroed floats from FFTW's allocator, aligned for its vector code (the
// alignment ComplexFft's plans are made for). Made before real-time use.
class FftBuffer {
public:
    explicit FftBuffer(std::size_t count);
    ~FftBuffer();
    FftBuffer(const FftBuffer&) = delete;
    FftBuffer& operator=(const FftBuffer&) = delete;

    float* data() noexcept { return data_; }
    const float* data() const noexcept { return data_; }
    std::size_t size() const noexcept { return size_; }

private:
    float* data_;
    std::size_t size_;
};

} // namespace tk::dsp
