#pragma once

#include <cstddef>
#include <memory>
#include <vector>

namespace tk::dsp {

class RealFft;

// A real FFT of N points, of an input whose upper half is zero (the
// zero-padded segments of a convolution), whose work can be taken in steps:
// the transform is cut into R rows of M = N / R points (the "four-step"
// decomposition), and each of the R / 2 + 1 rows that a real transform needs
// is one step, so that a caller that must not spend a whole long transform in
// one audio block can run one step per block.
//
// Forward step r: y_r[i] = W_N^{ir} · Σ_q x[qM + i] W_R^{qr} (q over the
// R / 2 rows of the filled half), then a DFT of M points, which gives the
// bins X[Rk + r] (k = 0 .. M − 1). Inverse step r: the inverse DFT of the
// row, the conjugate twiddle, and its share of every output sample
// (x[qM + i] gains 2 Re(W_R^{−qr} y_r[i]), rows R − r being the conjugates of
// rows r). Reference: D. H. Bailey, "FFTs in external or hierarchical
// memory", J. Supercomputing 4(1), 1990.
//
// Spectrum layout: N / 2 + 1 values that determine the real transform's
// spectrum, grouped by row instead of in natural order: row 0's M / 2 + 1
// bins (X[0], X[R], ..., X[N/2]), then rows 1 .. R/2 − 1 with M bins each
// (X[r], X[R + r], ..., X[N − R + r]), then row R/2's first M / 2 bins (the
// others are their conjugates, as are rows R/2 + 1 .. R − 1 of rows 1 ..
// R/2 − 1). Element-wise products of two such spectra are those of the
// natural order, so a convolution never needs the natural order; binOf()
// names the bin (0 .. N − 1) at a layout index.
//
// With R = 1 the transform is one step each way in natural order (a plain
// RealFft). Scaling as RealFft: forward unscaled, inverse scaled by 1 / N.
//
// Contract: N and R powers of two with 1 <= R <= N / 8, or R = 1 and any N > 0
// (DspException otherwise). Plans (FFTW_ESTIMATE, out of place: FFTW's
// in-place plans may take a buffer from the heap on every execution) are made
// in the constructor; the steps never allocate, lock or throw. One instance
// serves one thread at a time.
class SplitRealFft {
public:
    SplitRealFft(std::size_t size, std::size_t rows);
    ~SplitRealFft();
    SplitRealFft(const SplitRealFft&) = delete;
    SplitRealFft& operator=(const SplitRealFft&) = delete;

    std::size_t size() const noexcept { return size_; }
    std::size_t rows() const noexcept { return rows_; }
    std::size_t complexSize() const noexcept { return size_ / 2 + 1; }
    // Steps of each direction: R / 2 + 1 (one per row), 1 for R = 1.
    std::size_t steps() const noexcept { return rows_ == 1 ? 1 : rows_ / 2 + 1; }

    // Step `step` (0 .. steps() − 1, in order) of the forward transform of
    // `in` (the N / 2 samples of the filled half; read by step 0 only, which
    // keeps a copy) into re/im (complexSize() each, in the layout above; each
    // step writes its own bins).
    void forwardStep(std::size_t step, const float* in, float* re, float* im) noexcept;
    // Step `step` of the inverse transform of re/im (each step reads its own
    // bins) into out (N samples, complete after the last step).
    void inverseStep(std::size_t step, float* out, const float* re, const float* im) noexcept;

    // Zeros the kept input, so that forward steps taken without their first
    // (after a reset) transform silence.
    void clear() noexcept;

    // The whole transforms; fft() reads min(count, N / 2) samples followed by zeros.
    void fft(const float* in, std::size_t count, float* re, float* im);
    void ifft(float* out, const float* re, const float* im) noexcept;

    // The bin (0 .. N − 1) at layout index i.
    std::size_t binOf(std::size_t index) const noexcept;

private:
    struct Plans;

    // Offset of row r's bins in the layout, and their count.
    std::size_t rowOffset(std::size_t r) const noexcept;
    std::size_t rowBins(std::size_t r) const noexcept;

    std::size_t size_;
    std::size_t rows_;
    std::size_t points_;             // M
    std::unique_ptr<RealFft> whole_; // R = 1 only
    std::unique_ptr<Plans> plans_;
    float* input_ = nullptr;    // N / 2: the filled half, kept for the steps after the first
    float* row_ = nullptr;      // M interleaved complex values: a row in time
    float* spectrum_ = nullptr; // M interleaved complex values: its transform
    float* scratch_ = nullptr;  // M / 2 + 1 interleaved complex values: row 0's spectrum
    float* real_ = nullptr;     // M: row 0 in time
    // W_N^{ir} for rows 1 .. R/2: row r's M real parts at 2 (r − 1) · M, its
    // M imaginary parts after them.
    std::vector<float> twiddles_;
    // cos and sin of 2π qr / R, row r at r · R.
    std::vector<float> turns_;

    void freeBuffers() noexcept;
};

} // namespace tk::dsp
