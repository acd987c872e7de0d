#include "dsp/delay/FractionalDelay.h"

#include "dsp/simd/Simd.h"

namespace tk::dsp {
namespace {

// One chunk's reads, after the chunk has been written: sample j of the chunk
// sits at slot first + j (mod ringLength) and is read at delays[j] into
// out[j]. The vector paths take groups whose delays all lie in
// [0, fastLimit], where no tap is capped; they compute readFrom() operation
// by operation (nothing fused, -ffp-contract=off), so every path gives the
// same bits. Each starts at sample `from` and returns where it stopped: at
// the end, before a group with a delay out of that range, or where fewer
// samples than a group remain.
struct ChunkReads {
    const float* ring;
    std::size_t ringLength;
    std::size_t first;
    float fastLimit;
    const float* delays;
    float* out;
    std::size_t count;
};

#if QEL_SIMD_X86
std::size_t readFourAtATime(const ChunkReads& c, std::size_t from) {
    const __m128i ringLength = _mm_set1_epi32(static_cast<int>(c.ringLength));
    const __m128i lastSlot = _mm_set1_epi32(static_cast<int>(c.ringLength - 1));
    const __m128i two = _mm_set1_epi32(2);
    const __m128 limit = _mm_set1_ps(c.fastLimit);
    const __m128 half = _mm_set1_ps(0.5f);
    const __m128 twoAndHalf = _mm_set1_ps(2.5f);
    const __m128 twoF = _mm_set1_ps(2.0f);
    const __m128 oneAndHalf = _mm_set1_ps(1.5f);
    std::size_t i = from;
    for (; i + 4 <= c.count; i += 4) {
        const __m128 d = _mm_loadu_ps(c.delays + i);
        const __m128 inRange =
            _mm_and_ps(_mm_cmpge_ps(d, _mm_setzero_ps()), _mm_cmple_ps(d, limit));
        if (_mm_movemask_ps(inRange) != 0xF)
            break;
        const __m128i d0 = _mm_cvttps_epi32(d);
        const __m128 f = _mm_sub_ps(d, _mm_cvtepi32_ps(d0));
        // Slot of the oldest tap, s(d0 + 2): latest - d0 - 2, wrapped.
        const int latest = static_cast<int>(c.first + i);
        __m128i base = _mm_add_epi32(_mm_setr_epi32(latest, latest + 1, latest + 2, latest + 3),
                                     _mm_sub_epi32(ringLength, _mm_add_epi32(d0, two)));
        for (int wrap = 0; wrap < 2; ++wrap)
            base = _mm_sub_epi32(base, _mm_and_si128(_mm_cmpgt_epi32(base, lastSlot), ringLength));
        alignas(16) int slot[4];
        _mm_store_si128(reinterpret_cast<__m128i*>(slot), base);
        // Rows s(d0 + 2), s(d0 + 1), s(d0), s(d0 - 1) of each sample,
        // transposed to one vector per tap.
        __m128 y2 = _mm_loadu_ps(c.ring + slot[0]);
        __m128 y1 = _mm_loadu_ps(c.ring + slot[1]);
        __m128 y0 = _mm_loadu_ps(c.ring + slot[2]);
        __m128 ym1 = _mm_loadu_ps(c.ring + slot[3]);
        _MM_TRANSPOSE4_PS(y2, y1, y0, ym1);
        // s(d0 - 1) does not exist for d0 = 0: the tap is s(0) then.
        const __m128 atLatest = _mm_castsi128_ps(_mm_cmpeq_epi32(d0, _mm_setzero_si128()));
        ym1 = _mm_or_ps(_mm_and_ps(atLatest, y0), _mm_andnot_ps(atLatest, ym1));

        // FractionalDelay::interpolate().
        const __m128 c1 = _mm_mul_ps(half, _mm_sub_ps(y1, ym1));
        const __m128 c2 = _mm_sub_ps(
            _mm_add_ps(_mm_sub_ps(ym1, _mm_mul_ps(twoAndHalf, y0)), _mm_mul_ps(twoF, y1)),
            _mm_mul_ps(half, y2));
        const __m128 c3 = _mm_add_ps(_mm_mul_ps(oneAndHalf, _mm_sub_ps(y0, y1)),
                                     _mm_mul_ps(half, _mm_sub_ps(y2, ym1)));
        const __m128 r = _mm_add_ps(
            y0, _mm_mul_ps(f, _mm_add_ps(c1, _mm_mul_ps(f, _mm_add_ps(c2, _mm_mul_ps(f, c3))))));
        _mm_storeu_ps(c.out + i, r);
    }
    return i;
}

// FractionalDelay::interpolate() for eight samples.
[[gnu::always_inline]] QEL_SIMD_AVX2 inline __m256 catmullRomEight(__m256 f, __m256 ym1, __m256 y0,
                                                                   __m256 y1, __m256 y2) {
    const __m256 half = _mm256_set1_ps(0.5f);
    const __m256 c1 = _mm256_mul_ps(half, _mm256_sub_ps(y1, ym1));
    const __m256 c2 =
        _mm256_sub_ps(_mm256_add_ps(_mm256_sub_ps(ym1, _mm256_mul_ps(_mm256_set1_ps(2.5f), y0)),
                                    _mm256_mul_ps(_mm256_set1_ps(2.0f), y1)),
                      _mm256_mul_ps(half, y2));
    const __m256 c3 = _mm256_add_ps(_mm256_mul_ps(_mm256_set1_ps(1.5f), _mm256_sub_ps(y0, y1)),
                                    _mm256_mul_ps(half, _mm256_sub_ps(y2, ym1)));
    return _mm256_add_ps(
        y0, _mm256_mul_ps(
                f, _mm256_add_ps(c1, _mm256_mul_ps(f, _mm256_add_ps(c2, _mm256_mul_ps(f, c3))))));
}

// readFourAtATime() with eight samples per step.
QEL_SIMD_AVX2 std::size_t readEightAtATime(const ChunkReads& c, std::size_t from) {
    const __m256i ringLength = _mm256_set1_epi32(static_cast<int>(c.ringLength));
    const __m256i lastSlot = _mm256_set1_epi32(static_cast<int>(c.ringLength - 1));
    const __m256i two = _mm256_set1_epi32(2);
    const __m256i lanes = _mm256_setr_epi32(0, 1, 2, 3, 4, 5, 6, 7);
    const __m256 limit = _mm256_set1_ps(c.fastLimit);
    const __m256i zeroLane = _mm256_setzero_si256();
    std::size_t i = from;
    for (; i + 8 <= c.count; i += 8) {
        const __m256 d = _mm256_loadu_ps(c.delays + i);
        const __m256 inRange = _mm256_and_ps(_mm256_cmp_ps(d, _mm256_setzero_ps(), _CMP_GE_OQ),
                                             _mm256_cmp_ps(d, limit, _CMP_LE_OQ));
        if (_mm256_movemask_ps(inRange) != 0xFF)
            break;
        const __m256i d0 = _mm256_cvttps_epi32(d);
        const __m256 f = _mm256_sub_ps(d, _mm256_cvtepi32_ps(d0));
        __m256i base = _mm256_add_epi32(
            _mm256_add_epi32(_mm256_set1_epi32(static_cast<int>(c.first + i)), lanes),
            _mm256_sub_epi32(ringLength, _mm256_add_epi32(d0, two)));
        for (int wrap = 0; wrap < 2; ++wrap)
            base = _mm256_sub_epi32(
                base, _mm256_and_si256(_mm256_cmpgt_epi32(base, lastSlot), ringLength));
        // Most often the eight samples share their whole delay, so their
        // taps lie side by side: four plain loads take them, unless the
        // group runs past the ring's end or reads the latest sample (d0 = 0,
        // whose tap before it is the sample itself).
        const int slot0 = _mm_cvtsi128_si32(_mm256_castsi256_si128(base));
        const __m256i sameDelay = _mm256_cmpeq_epi32(d0, _mm256_permutevar8x32_epi32(d0, zeroLane));
        if (_mm256_movemask_ps(_mm256_castsi256_ps(sameDelay)) == 0xFF &&
            _mm_cvtsi128_si32(_mm256_castsi256_si128(d0)) > 0 &&
            static_cast<std::size_t>(slot0) + 8 <= c.ringLength) {
            const float* taps = c.ring + slot0;
            const __m256 y2 = _mm256_loadu_ps(taps);
            const __m256 y1 = _mm256_loadu_ps(taps + 1);
            const __m256 y0 = _mm256_loadu_ps(taps + 2);
            const __m256 ym1 = _mm256_loadu_ps(taps + 3);
            _mm256_storeu_ps(c.out + i, catmullRomEight(f, ym1, y0, y1, y2));
            continue;
        }
        alignas(32) int slot[8];
        _mm256_store_si256(reinterpret_cast<__m256i*>(slot), base);
        // Rows of samples k (low half) and k + 4 (high half), transposed
        // within each half as in readFourAtATime().
        // (Written out: a lambda would not inherit this function's target.)
        const __m256 r0 =
            _mm256_insertf128_ps(_mm256_castps128_ps256(_mm_loadu_ps(c.ring + slot[0])),
                                 _mm_loadu_ps(c.ring + slot[4]), 1);
        const __m256 r1 =
            _mm256_insertf128_ps(_mm256_castps128_ps256(_mm_loadu_ps(c.ring + slot[1])),
                                 _mm_loadu_ps(c.ring + slot[5]), 1);
        const __m256 r2 =
            _mm256_insertf128_ps(_mm256_castps128_ps256(_mm_loadu_ps(c.ring + slot[2])),
                                 _mm_loadu_ps(c.ring + slot[6]), 1);
        const __m256 r3 =
            _mm256_insertf128_ps(_mm256_castps128_ps256(_mm_loadu_ps(c.ring + slot[3])),
                                 _mm_loadu_ps(c.ring + slot[7]), 1);
        const __m256 t0 = _mm256_shuffle_ps(r0, r1, 0x44), t2 = _mm256_shuffle_ps(r0, r1, 0xEE);
        const __m256 t1 = _mm256_shuffle_ps(r2, r3, 0x44), t3 = _mm256_shuffle_ps(r2, r3, 0xEE);
        const __m256 y2 = _mm256_shuffle_ps(t0, t1, 0x88);
        const __m256 y1 = _mm256_shuffle_ps(t0, t1, 0xDD);
        const __m256 y0 = _mm256_shuffle_ps(t2, t3, 0x88);
        __m256 ym1 = _mm256_shuffle_ps(t2, t3, 0xDD);
        const __m256 atLatest = _mm256_castsi256_ps(_mm256_cmpeq_epi32(d0, _mm256_setzero_si256()));
        ym1 = _mm256_blendv_ps(ym1, y0, atLatest);
        _mm256_storeu_ps(c.out + i, catmullRomEight(f, ym1, y0, y1, y2));
    }
    return i;
}
#endif

} // namespace

void FractionalDelay::writeAndRead(const float* x, const float* delays, float* out,
                                   std::size_t n) noexcept {
    if (size_ == 0) {
        std::fill(out, out + n, 0.0f);
        return;
    }
    float* ring = buffer_.data();
    // Delays in [0, size - 3] reach no further back than size - 1 samples, so
    // none of their taps is capped; the vector paths handle only those (and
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

        const ChunkReads reads{ring,           ringLength_, first, fastLimit,
                               delays + start, out + start, count};
        std::size_t i = 0;
        while (i < count) {
#if QEL_SIMD_X86
            if (simd::hasAvx2())
                i = readEightAtATime(reads, i);
            i = readFourAtATime(reads, i);
#endif
            // What the vector paths left: a group with a delay out of their
            // range, or the last few samples.
            for (const std::size_t stop = std::min(count, i + 4); i < stop; ++i) {
                const std::size_t latest =
                    first + i >= ringLength_ ? first + i - ringLength_ : first + i;
                out[start + i] = readFrom(latest, delays[start + i]);
            }
        }
    }
    prefetchNext(n, n == 0 ? 0.0f : delays[n - 1]);
}

void FractionalDelay::prefetchNext(std::size_t n, float delay) const noexcept {
    // The next call of the same length will write the n slots from the write
    // index on and read around them, delay samples back. A long ring's slots
    // there were last touched long ago and have left the caches; asking for
    // them now lets them arrive while other work runs. A hint only: nothing
    // depends on it.
    if (n == 0 || !(delay >= 0.0f) || !(delay < static_cast<float>(size_)))
        return;
    constexpr std::size_t kLine = 64 / sizeof(float);
    const std::size_t span = std::min(n + 4, ringLength_);
    const std::size_t back = static_cast<std::size_t>(delay) + 3;
    const std::size_t readStart =
        (writeIndex_ + ringLength_ - std::min(back, ringLength_)) % ringLength_;
    for (std::size_t k = 0; k < span; k += kLine) {
        __builtin_prefetch(buffer_.data() + (writeIndex_ + k) % ringLength_, 1);
        __builtin_prefetch(buffer_.data() + (readStart + k) % ringLength_, 0);
    }
}

} // namespace tk::dsp
