#include "dsp/convolution/SplitRealFft.h"

#include <fftw3.h>

#include <algorithm>
#include <cmath>
#include <new>

#include "dsp/base/BlockArithmetic.h"
#include "dsp/base/DspException.h"
#include "dsp/convolution/RealFft.h"
#include "dsp/simd/Simd.h"

namespace tk::dsp {
namespace {

bool isPowerOfTwo(std::size_t n) {
    return n != 0 && (n & (n - 1)) == 0;
}

float* allocateFloats(std::size_t count) {
    auto* p = static_cast<float*>(fftwf_malloc(sizeof(float) * count));
    if (p == nullptr)
        throw std::bad_alloc();
    return p;
}

using simd::Vec8;

// Interleaves eight real and eight imaginary parts into 16 floats at z.
[[gnu::always_inline]] inline void storeInterleaved(float* z, Vec8 re, Vec8 im) noexcept {
    *reinterpret_cast<Vec8*>(z) = __builtin_shufflevector(re, im, 0, 8, 1, 9, 2, 10, 3, 11);
    *reinterpret_cast<Vec8*>(z + 8) = __builtin_shufflevector(re, im, 4, 12, 5, 13, 6, 14, 7, 15);
}

// The real and imaginary parts of eight interleaved values at z.
[[gnu::always_inline]] inline void loadInterleaved(const float* z, Vec8& re, Vec8& im) noexcept {
    const Vec8 low = *reinterpret_cast<const Vec8*>(z);
    const Vec8 high = *reinterpret_cast<const Vec8*>(z + 8);
    re = __builtin_shufflevector(low, high, 0, 2, 4, 6, 8, 10, 12, 14);
    im = __builtin_shufflevector(low, high, 1, 3, 5, 7, 9, 11, 13, 15);
}

// One row of the forward column transforms: row[i] = W_N^{ir} · Σ_q x_q[i] ·
// W_R^{qr} over the `filled` input rows x_q = input + q · m, interleaved;
// turns holds cos and sin of 2π qr / R for each q, twiddles W_N^{ir} split
// (real parts, then m imaginary parts). m is a multiple of 8.
[[gnu::always_inline]] inline void columnRowBody(const float* input, std::size_t filled,
                                                 std::size_t m, const float* turns,
                                                 const float* twiddles, float* row) noexcept {
    for (std::size_t i = 0; i < m; i += 8) {
        Vec8 re = *reinterpret_cast<const Vec8*>(input + i);
        Vec8 im{};
        for (std::size_t q = 1; q < filled; ++q) {
            const Vec8 x = *reinterpret_cast<const Vec8*>(input + q * m + i);
            re += x * turns[2 * q];
            im -= x * turns[2 * q + 1];
        }
        const Vec8 tr = *reinterpret_cast<const Vec8*>(twiddles + i);
        const Vec8 ti = *reinterpret_cast<const Vec8*>(twiddles + m + i);
        storeInterleaved(row + 2 * i, re * tr - im * ti, re * ti + im * tr);
    }
}

// One row of the inverse column transforms: y[i] = weight · conj(W_N^{ir}) ·
// z[i] (kept split in `y`: M real parts, then M imaginary ones), then output
// row q gets Re(W_R^{−qr} y[i]) added, for q = 0 .. R − 1; row q + R/2 gets
// the same times (−1)^r (`sign`), so each is computed once. The output rows
// are walked one pair at a time: rows M floats apart, all at once, would
// meet in the same cache sets.
[[gnu::always_inline]] inline void spreadRowBody(const float* z, const float* twiddles,
                                                 float weight, const float* turns, float sign,
                                                 std::size_t rows, std::size_t m, float* y,
                                                 float* out) noexcept {
    for (std::size_t i = 0; i < m; i += 8) {
        Vec8 a, b;
        loadInterleaved(z + 2 * i, a, b);
        const Vec8 tr = *reinterpret_cast<const Vec8*>(twiddles + i);
        const Vec8 ti = *reinterpret_cast<const Vec8*>(twiddles + m + i);
        *reinterpret_cast<Vec8*>(y + i) = (a * tr + b * ti) * weight;
        *reinterpret_cast<Vec8*>(y + m + i) = (b * tr - a * ti) * weight;
    }
    const std::size_t half = rows / 2;
    for (std::size_t q = 0; q < half; ++q) {
        const float c = turns[2 * q];
        const float s = turns[2 * q + 1];
        float* low = out + q * m;
        float* high = out + (q + half) * m;
        for (std::size_t i = 0; i < m; i += 8) {
            const Vec8 v = *reinterpret_cast<const Vec8*>(y + i) * c -
                           *reinterpret_cast<const Vec8*>(y + m + i) * s;
            *reinterpret_cast<Vec8*>(low + i) += v;
            *reinterpret_cast<Vec8*>(high + i) += v * sign;
        }
    }
}

// Each kernel twice: for the baseline instruction set and, where the
// processor has it, for AVX2 (whose 256-bit shuffles the baseline build
// would spell out lane by lane). Same operations in the same order.
QEL_SIMD_AVX2 void columnRowAvx2(const float* input, std::size_t filled, std::size_t m,
                                 const float* turns, const float* twiddles, float* row) noexcept {
    columnRowBody(input, filled, m, turns, twiddles, row);
}

void columnRow(const float* input, std::size_t filled, std::size_t m, const float* turns,
               const float* twiddles, float* row) noexcept {
    if (simd::hasAvx2())
        return columnRowAvx2(input, filled, m, turns, twiddles, row);
    columnRowBody(input, filled, m, turns, twiddles, row);
}

QEL_SIMD_AVX2 void spreadRowAvx2(const float* z, const float* twiddles, float weight,
                                 const float* turns, float sign, std::size_t rows, std::size_t m,
                                 float* y, float* out) noexcept {
    spreadRowBody(z, twiddles, weight, turns, sign, rows, m, y, out);
}

void spreadRow(const float* z, const float* twiddles, float weight, const float* turns, float sign,
               std::size_t rows, std::size_t m, float* y, float* out) noexcept {
    if (simd::hasAvx2())
        return spreadRowAvx2(z, twiddles, weight, turns, sign, rows, m, y, out);
    spreadRowBody(z, twiddles, weight, turns, sign, rows, m, y, out);
}

void deinterleave(const float* z, std::size_t n, float* re, float* im) noexcept {
    for (std::size_t i = 0; i < n; ++i) {
        re[i] = z[2 * i];
        im[i] = z[2 * i + 1];
    }
}

void interleave(const float* re, const float* im, std::size_t n, float* z) noexcept {
    for (std::size_t i = 0; i < n; ++i) {
        z[2 * i] = re[i];
        z[2 * i + 1] = im[i];
    }
}

} // namespace

struct SplitRealFft::Plans {
    fftwf_plan row0 = nullptr;        // M-point r2c of row 0
    fftwf_plan inverseRow0 = nullptr; // M-point c2r of row 0
    fftwf_plan row = nullptr;         // M-point complex, in place
    fftwf_plan inverseRow = nullptr;

    Plans() = default;
    Plans(const Plans&) = delete;
    Plans& operator=(const Plans&) = delete;
    ~Plans() {
        for (fftwf_plan plan : {row0, inverseRow0, row, inverseRow})
            if (plan != nullptr)
                fftwf_destroy_plan(plan);
    }
};

SplitRealFft::SplitRealFft(std::size_t size, std::size_t rows)
    : size_(size)
    , rows_(rows)
    , points_(rows == 0 ? 0 : size / rows) {
    if (!isPowerOfTwo(rows) || (rows > 1 && (!isPowerOfTwo(size) || size / 8 < rows)))
        throw DspException("SplitRealFft needs power-of-two sizes with 1 <= rows <= size / 8");
    if (rows == 1) {
        whole_ = std::make_unique<RealFft>(size);
        return;
    }
    makeFftPlannerThreadSafe();
    const std::size_t m = points_;
    const std::size_t half = rows / 2;
    twiddles_.resize(2 * half * m);
    for (std::size_t r = 1; r <= half; ++r)
        for (std::size_t i = 0; i < m; ++i) {
            const double phase = -2.0 * M_PI * double(i * r) / double(size);
            twiddles_[2 * (r - 1) * m + i] = static_cast<float>(std::cos(phase));
            twiddles_[(2 * r - 1) * m + i] = static_cast<float>(std::sin(phase));
        }
    turns_.resize(2 * rows * rows);
    for (std::size_t r = 0; r < rows; ++r)
        for (std::size_t q = 0; q < rows; ++q) {
            // Half and whole turns exactly, so that row R/2's imaginary
            // rounding never reaches the output.
            const std::size_t k = (q * r) % rows;
            const double phase = 2.0 * M_PI * double(k) / double(rows);
            const bool onAxis = (2 * k) % rows == 0;
            turns_[2 * (r * rows + q)] =
                onAxis ? (k == 0 ? 1.0f : -1.0f) : static_cast<float>(std::cos(phase));
            turns_[2 * (r * rows + q) + 1] = onAxis ? 0.0f : static_cast<float>(std::sin(phase));
        }

    plans_ = std::make_unique<Plans>();
    try {
        input_ = allocateFloats(size / 2);
        row_ = allocateFloats(2 * m);
        spectrum_ = allocateFloats(2 * m);
        scratch_ = allocateFloats(2 * (m / 2 + 1));
        real_ = allocateFloats(m);
        clear();
        auto* row = reinterpret_cast<fftwf_complex*>(row_);
        auto* spectrum = reinterpret_cast<fftwf_complex*>(spectrum_);
        auto* scratch = reinterpret_cast<fftwf_complex*>(scratch_);
        const int n = static_cast<int>(m);
        plans_->row0 = fftwf_plan_dft_r2c_1d(n, real_, scratch, FFTW_ESTIMATE);
        plans_->inverseRow0 = fftwf_plan_dft_c2r_1d(n, scratch, real_, FFTW_ESTIMATE);
        // Out of place: FFTW's in-place plans may take a buffer from the heap
        // on every execution.
        plans_->row = fftwf_plan_dft_1d(n, row, spectrum, FFTW_FORWARD, FFTW_ESTIMATE);
        plans_->inverseRow = fftwf_plan_dft_1d(n, spectrum, row, FFTW_BACKWARD, FFTW_ESTIMATE);
        if (plans_->row0 == nullptr || plans_->inverseRow0 == nullptr || plans_->row == nullptr ||
            plans_->inverseRow == nullptr)
            throw DspException("FFT plan could not be created.");
    } catch (...) {
        plans_.reset();
        freeBuffers();
        throw;
    }
}

SplitRealFft::~SplitRealFft() {
    plans_.reset();
    freeBuffers();
}

void SplitRealFft::freeBuffers() noexcept {
    fftwf_free(input_);
    fftwf_free(row_);
    fftwf_free(spectrum_);
    fftwf_free(scratch_);
    fftwf_free(real_);
}

void SplitRealFft::clear() noexcept {
    if (input_ != nullptr)
        std::fill(input_, input_ + size_ / 2, 0.0f);
}

std::size_t SplitRealFft::rowOffset(std::size_t r) const noexcept {
    return r == 0 ? 0 : points_ / 2 + 1 + (r - 1) * points_;
}

std::size_t SplitRealFft::rowBins(std::size_t r) const noexcept {
    if (r == 0)
        return points_ / 2 + 1;
    return r == rows_ / 2 ? points_ / 2 : points_;
}

std::size_t SplitRealFft::binOf(std::size_t index) const noexcept {
    if (rows_ == 1)
        return index;
    if (index < rowBins(0))
        return rows_ * index;
    const std::size_t r = 1 + (index - rowBins(0)) / points_;
    return rows_ * (index - rowOffset(r)) + r;
}

void SplitRealFft::forwardStep(std::size_t step, const float* in, float* re, float* im) noexcept {
    if (rows_ == 1) {
        whole_->fft(in, size_ / 2, re, im);
        return;
    }
    const std::size_t m = points_;
    const std::size_t filled = rows_ / 2; // rows of input; the upper half is zero
    const std::size_t r = step;
    if (r == 0) {
        // The later steps read this copy: the caller may refill its input.
        if (in != input_)
            std::copy_n(in, size_ / 2, input_);
        // Row 0 of the column transforms is the plain sum of the rows.
        std::copy_n(input_, m, real_);
        for (std::size_t q = 1; q < filled; ++q)
            addInto(input_ + q * m, real_, m);
        fftwf_execute_dft_r2c(plans_->row0, real_, reinterpret_cast<fftwf_complex*>(scratch_));
        deinterleave(scratch_, rowBins(0), re, im);
        return;
    }
    // y_r[i] = W_N^{ir} · Σ_q x[qM + i] W_R^{qr}, then its M-point transform.
    const float* turns = turns_.data() + 2 * r * rows_;
    const float* twiddles = twiddles_.data() + 2 * (r - 1) * m;
    columnRow(input_, filled, m, turns, twiddles, row_);
    fftwf_execute_dft(plans_->row, reinterpret_cast<fftwf_complex*>(row_),
                      reinterpret_cast<fftwf_complex*>(spectrum_));
    deinterleave(spectrum_, rowBins(r), re + rowOffset(r), im + rowOffset(r));
}

void SplitRealFft::inverseStep(std::size_t step, float* out, const float* re,
                               const float* im) noexcept {
    if (rows_ == 1) {
        whole_->ifft(out, re, im);
        return;
    }
    const std::size_t m = points_;
    const std::size_t half = rows_ / 2;
    const float scale = 1.0f / static_cast<float>(size_);
    const std::size_t r = step;
    if (r == 0) {
        // Row 0 reaches every row of the output unturned: the output starts here.
        interleave(re, im, rowBins(0), scratch_);
        fftwf_execute_dft_c2r(plans_->inverseRow0, reinterpret_cast<fftwf_complex*>(scratch_),
                              real_);
        for (std::size_t i = 0; i < m; ++i)
            real_[i] *= scale;
        for (std::size_t q = 0; q < rows_; ++q)
            std::copy_n(real_, m, out + q * m);
        return;
    }
    const std::size_t offset = rowOffset(r);
    interleave(re + offset, im + offset, rowBins(r), spectrum_);
    if (r == half) {
        // The row's upper half mirrors its lower one: Z[M − 1 − k] = conj Z[k].
        for (std::size_t k = 0; k < m / 2; ++k) {
            spectrum_[2 * (m - 1 - k)] = re[offset + k];
            spectrum_[2 * (m - 1 - k) + 1] = -im[offset + k];
        }
    }
    fftwf_execute_dft(plans_->inverseRow, reinterpret_cast<fftwf_complex*>(spectrum_),
                      reinterpret_cast<fftwf_complex*>(row_));
    // Row r and its conjugate partner R − r add 2 Re(W_R^{−qr} W_N^{−ir} z[i])
    // to output row q; row R/2 is its own partner and adds the real part once.
    const float weight = r == half ? scale : 2.0f * scale;
    spreadRow(row_, twiddles_.data() + 2 * (r - 1) * m, weight, turns_.data() + 2 * r * rows_,
              r % 2 == 0 ? 1.0f : -1.0f, rows_, m, spectrum_, out);
}

void SplitRealFft::fft(const float* in, std::size_t count, float* re, float* im) {
    if (rows_ == 1) {
        whole_->fft(in, count, re, im);
        return;
    }
    count = std::min(count, size_ / 2);
    std::fill(std::copy_n(in, count, input_), input_ + size_ / 2, 0.0f);
    for (std::size_t step = 0; step < steps(); ++step)
        forwardStep(step, input_, re, im);
}

void SplitRealFft::ifft(float* out, const float* re, const float* im) noexcept {
    for (std::size_t step = 0; step < steps(); ++step)
        inverseStep(step, out, re, im);
}

} // namespace tk::dsp
