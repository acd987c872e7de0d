#include "dsp/FractionalDelay.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace tk::dsp {

void FractionalDelay::writeAndRead(const float* x, const float* delays, float* out, std::size_t n) noexcept
{
    if (size_ == 0) {
        std::fill(out, out + n, 0.0f);
        return;
    }
    float* ring = buffer_.data();
    // Delays in [0, size - 3] reach no further back than size - 1 samples, so
    // none of their taps is capped; the vector path handles only those (and
    // only while slot arithmetic fits in int and size - 3 is exact in float).
    const bool vectorSlots = size_ >= 3 && size_ <= (std::size_t{1} << 24);
    const float fastLimit = vectorSlots ? static_cast<float>(size_ - 3) : -1.0f;

    for (std::size_t start = 0; start < n; start += kChunk) {
        const std::size_t count = std::min(kChunk, n - start);
        // The chunk goes into the ring first. Reading back at most size - 1
        // samples behind any of its samples never reaches a slot the chunk
        // overwrote, because the ring is kChunk slots longer than that.
        const std::size_t first = writeIndex_;
        const std::size_t head = std::min(count, ringLength_ - first);
        std::copy_n(x + start, head, ring + first);
        std::copy_n(x + start + head, count - head, ring);
        std::copy_n(ring, kMirrored, ring + ringLength_);
        writeIndex_ = first + count >= ringLength_ ? first + count - ringLength_ : first + count;

        std::size_t i = 0;
#if defined(__SSE2__)
        const __m128i ringLength = _mm_set1_epi32(static_cast<int>(ringLength_));
        const __m128i lastSlot = _mm_set1_epi32(static_cast<int>(ringLength_ - 1));
        const __m128i two = _mm_set1_epi32(2);
        const __m128i zero = _mm_setzero_si128();
        const __m128 limit = _mm_set1_ps(fastLimit);
        const __m128 half = _mm_set1_ps(0.5f);
        const __m128 twoAndHalf = _mm_set1_ps(2.5f);
        const __m128 twoF = _mm_set1_ps(2.0f);
        const __m128 oneAndHalf = _mm_set1_ps(1.5f);
        for (; i + 4 <= count; i += 4) {
            const __m128 d = _mm_loadu_ps(delays + start + i);
            const __m128 inRange = _mm_and_ps(_mm_cmpge_ps(d, _mm_setzero_ps()), _mm_cmple_ps(d, limit));
            if (_mm_movemask_ps(inRange) != 0xF) {
                for (std::size_t j = i; j < i + 4; ++j) {
                    const std::size_t latest = first + j >= ringLength_ ? first + j - ringLength_ : first + j;
                    out[start + j] = readFrom(latest, delays[start + j]);
                }
                continue;
            }
            const __m128i d0 = _mm_cvttps_epi32(d);
            const __m128 f = _mm_sub_ps(d, _mm_cvtepi32_ps(d0));
            // Slot of the oldest tap, s(d0 + 2): latest - d0 - 2, wrapped.
            const int firstLatest = static_cast<int>(first + i);
            __m128i base = _mm_add_epi32(_mm_setr_epi32(firstLatest, firstLatest + 1, firstLatest + 2, firstLatest + 3),
                                         _mm_sub_epi32(ringLength, _mm_add_epi32(d0, two)));
            for (int wrap = 0; wrap < 2; ++wrap)
                base = _mm_sub_epi32(base, _mm_and_si128(_mm_cmpgt_epi32(base, lastSlot), ringLength));
            alignas(16) int slot[4];
            _mm_store_si128(reinterpret_cast<__m128i*>(slot), base);
            // Rows s(d0 + 2), s(d0 + 1), s(d0), s(d0 - 1) of each sample,
            // transposed to one vector per tap.
            __m128 y2 = _mm_loadu_ps(ring + slot[0]);
            __m128 y1 = _mm_loadu_ps(ring + slot[1]);
            __m128 y0 = _mm_loadu_ps(ring + slot[2]);
            __m128 ym1 = _mm_loadu_ps(ring + slot[3]);
            _MM_TRANSPOSE4_PS(y2, y1, y0, ym1);
            // s(d0 - 1) does not exist for d0 = 0: the tap is s(0) then.
            const __m128 atLatest = _mm_castsi128_ps(_mm_cmpeq_epi32(d0, zero));
            ym1 = _mm_or_ps(_mm_and_ps(atLatest, y0), _mm_andnot_ps(atLatest, ym1));

            // interpolate(), operation by operation.
            const __m128 c1 = _mm_mul_ps(half, _mm_sub_ps(y1, ym1));
            const __m128 c2 = _mm_sub_ps(_mm_add_ps(_mm_sub_ps(ym1, _mm_mul_ps(twoAndHalf, y0)), _mm_mul_ps(twoF, y1)),
                                         _mm_mul_ps(half, y2));
            const __m128 c3 = _mm_add_ps(_mm_mul_ps(oneAndHalf, _mm_sub_ps(y0, y1)),
                                         _mm_mul_ps(half, _mm_sub_ps(y2, ym1)));
            const __m128 r = _mm_add_ps(y0, _mm_mul_ps(f, _mm_add_ps(c1, _mm_mul_ps(f, _mm_add_ps(c2, _mm_mul_ps(f, c3))))));
            _mm_storeu_ps(out + start + i, r);
        }
#endif
        for (; i < count; ++i) {
            const std::size_t latest = first + i >= ringLength_ ? first + i - ringLength_ : first + i;
            out[start + i] = readFrom(latest, delays[start + i]);
        }
    }
}

} // namespace tk::dsp
