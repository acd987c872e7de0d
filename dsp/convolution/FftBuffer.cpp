/*
 * Owns one FFTW allocation for its whole lifetime; a count of 0 still requests one float, so null
 * means failure.
 */
#include "dsp/convolution/FftBuffer.h"

#include <fftw3.h>

#include <algorithm>
#include <new>

namespace tk::dsp {

FftBuffer::FftBuffer(std::size_t count)
    : data_(static_cast<float*>(fftwf_malloc(sizeof(float) * std::max<std::size_t>(count, 1))))
    , size_(count) {
    if (data_ == nullptr)
        throw std::bad_alloc();
    std::fill(data_, data_ + count, 0.0f);
}

FftBuffer::~FftBuffer() {
    fftwf_free(data_);
}

} // namespace tk::dsp
