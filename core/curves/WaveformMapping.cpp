// mapWaveformToPositions (declared in core/Curves.h).
//
// The straightforward form calls sampleMotion for every sample: for a
// 10-minute sound that is 28.8 million bisections and two divisions each.
// Here the indices are computed in blocks, four samples at a time in vector
// lanes where every lane of a group falls in the same piece of the motion curve,
// and the magnitudes are scattered afterwards. Every arithmetic step is the
// same IEEE single-precision operation as in the scalar form, so the result
// is identical bit for bit; groups that straddle a node, and curves the fast
// form does not cover (unsorted or non-finite nodes, fewer than two nodes,
// more than 2^30 samples), take the scalar form. A caller's stop is asked
// between blocks, never inside one, so a mapping that runs to its end does
// exactly the same steps whether or not it could have been stopped.
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <functional>

#include "core/curves/Curves.h"
#include "dsp/simd/Simd.h"

namespace tk::qel::core {
namespace {

// The index nearest to x (halves away from zero) within 0..last. Guards the
// float rounding of large counts: with N above 2^24, (float)(N - 1) may round
// up to N, which would otherwise address one past the end.
std::size_t nearestIndex(float x, std::size_t last) {
    if (!(x > 0.0f))
        return 0;
    if (x >= static_cast<float>(last))
        return last;
    return std::min(static_cast<std::size_t>(std::round(x)), last);
}

// The output index of sample i: the definition, used by the scalar form and
// wherever the fast form does not apply.
std::size_t indexOf(std::size_t i, const std::vector<MotionNode>& motion, float c,
                    std::size_t last) {
    return nearestIndex(sampleMotion(motion, static_cast<float>(i) / c) * c, last);
}

// Folds the samples, in order, into the output: each landing index keeps the
// largest magnitude that lands there, and the indices strictly between two
// consecutive landing places take the larger magnitude of those two samples,
// so a fast stretch leaves no gaps. The value of the current landing index is
// kept in a register while samples keep landing there (slow stretches land
// many in a row), which performs the same maxima in the same order as
// updating the output every time.
class Scatter {
public:
    Scatter(std::vector<float>& out, const std::vector<float>& samples, std::size_t first)
        : out_(out)
        , samples_(samples)
        , previous_(first) {
        out_[first] = std::fabs(samples_[0]);
        pending_ = out_[first];
    }

    Scatter(const Scatter&) = delete;
    Scatter& operator=(const Scatter&) = delete;

    // Sample i lands on index k.
    void add(std::size_t i, std::size_t k) { add(i, k, previous_, pending_); }

    // Samples first, first + 1, ... land on indices[0], indices[1], ...
    void addBlock(std::size_t first, const std::int32_t* indices, std::size_t count) {
        // Locals, so the state stays in registers across the loop.
        std::size_t previous = previous_;
        float pending = pending_;
        for (std::size_t j = 0; j < count; ++j)
            add(first + j, static_cast<std::size_t>(indices[j]), previous, pending);
        previous_ = previous;
        pending_ = pending;
    }

    // Stores the value still held for the current landing index.
    void finish() { out_[previous_] = pending_; }

private:
    void add(std::size_t i, std::size_t k, std::size_t& previous, float& pending) {
        const float magnitude = std::fabs(samples_[i]);
        if (k == previous) {
            pending = std::max(pending, magnitude);
            return;
        }
        out_[previous] = pending;
        if (k > previous + 1 || k + 1 < previous)
            bridge(std::max(magnitude, std::fabs(samples_[i - 1])), previous, k);
        pending = std::max(out_[k], magnitude);
        previous = k;
    }

    void bridge(float level, std::size_t from, std::size_t to) {
        for (std::size_t j = std::min(from, to) + 1; j < std::max(from, to); ++j)
            out_[j] = std::max(out_[j], level);
    }

    std::vector<float>& out_;
    const std::vector<float>& samples_;
    std::size_t previous_;
    float pending_;
};

constexpr std::size_t kMaxFastSamples = std::size_t{1} << 30;
constexpr std::size_t kBlockSize = 1024;
// Values cleared between two stop checks while the output is made.
constexpr std::size_t kClearBlockSize = std::size_t{1} << 20;

// Whether the caller gave up; never for a caller without a stop.
bool stopped(const std::function<bool()>& stopRequested) {
    return stopRequested && stopRequested();
}

// False when stopped before the end.
bool mapScalar(const std::vector<MotionNode>& motion, Scatter& scatter, float c, std::size_t last,
               const std::function<bool()>& stopRequested) {
    for (std::size_t blockStart = 1; blockStart <= last; blockStart += kBlockSize) {
        if (stopped(stopRequested))
            return false;
        const std::size_t blockEnd = std::min(last, blockStart + kBlockSize - 1);
        for (std::size_t i = blockStart; i <= blockEnd; ++i)
            scatter.add(i, indexOf(i, motion, c, last));
    }
    return true;
}

bool fastFormApplies(const std::vector<MotionNode>& motion, std::size_t n) {
    if (motion.size() < 2 || n > kMaxFastSamples)
        return false;
    for (std::size_t k = 0; k < motion.size(); ++k) {
        if (!std::isfinite(motion[k].time) || !std::isfinite(motion[k].position))
            return false;
        if (k > 0 && motion[k].time < motion[k - 1].time)
            return false;
    }
    return true;
}

// One piece of the motion curve over a range of time fractions: a constant
// (before the first node, after the last) or the linear segment from p to k.
struct Piece {
    float start; // first time fraction of the piece (inclusive)
    float end;   // time fraction where the next piece starts (exclusive)
    bool constant;
    float value; // the constant position
    float pTime;
    float pPosition;
    float delta; // k.time − p.time, > 0
    float rise;  // k.position − p.position
};

// Follows the pieces in ascending time. For sorted nodes this selects the
// same segment as the bisection in sampleMotion: the last node whose time is
// at or before t, and the first whose time is after it.
class PieceCursor {
public:
    explicit PieceCursor(const std::vector<MotionNode>& motion)
        : motion_(motion) {}

    // The piece containing t, for non-decreasing t across calls.
    Piece at(float t) {
        const MotionNode& first = motion_.front();
        const MotionNode& lastNode = motion_.back();
        if (t <= first.time)
            return {-INFINITY, first.time, true, first.position, 0, 0, 0, 0};
        if (t >= lastNode.time)
            return {lastNode.time, INFINITY, true, lastNode.position, 0, 0, 0, 0};
        while (motion_[segment_ + 1].time <= t)
            ++segment_;
        const MotionNode& p = motion_[segment_];
        const MotionNode& k = motion_[segment_ + 1];
        return {p.time, k.time,     false,           0,
                p.time, p.position, k.time - p.time, k.position - p.position};
    }

private:
    const std::vector<MotionNode>& motion_;
    std::size_t segment_ = 0;
};

// Whether every lane's time lies in the piece. The constant piece before the
// first node includes its end (t <= first time); every other piece excludes
// it, and the piece after the last node starts at its own start.
bool contains(const Piece& piece, float t0, float t3, bool isHead) {
    if (isHead)
        return t3 <= piece.end;
    return t0 >= piece.start && t3 < piece.end;
}

// False when stopped before the end.
bool mapFast(const std::vector<MotionNode>& motion, Scatter& scatter, float c, std::size_t last,
             const std::function<bool()>& stopRequested) {
    using dsp::simd::Vec4;
    using dsp::simd::Vec4i;
    PieceCursor cursor(motion);
    const Vec4 vc = {c, c, c, c};
    const Vec4 zero = {0.0f, 0.0f, 0.0f, 0.0f};
    const Vec4 one = {1.0f, 1.0f, 1.0f, 1.0f};
    const Vec4 half = {0.5f, 0.5f, 0.5f, 0.5f};
    const float lastF = static_cast<float>(last);
    const Vec4 lastAsFloat = {lastF, lastF, lastF, lastF};
    const auto lastI = static_cast<std::int32_t>(last);
    const Vec4i lastIndex = {lastI, lastI, lastI, lastI};
    std::array<std::int32_t, kBlockSize> indices{};

    for (std::size_t blockStart = 1; blockStart <= last; blockStart += kBlockSize) {
        if (stopped(stopRequested))
            return false;
        const std::size_t count = std::min(kBlockSize, last + 1 - blockStart);
        const auto first = static_cast<std::int32_t>(blockStart);
        Vec4i lanes = {first, first + 1, first + 2, first + 3};
        std::size_t g = 0;
        for (; g + 4 <= count; g += 4, lanes += 4) {
            const Vec4 t = __builtin_convertvector(lanes, Vec4) / vc;
            const float t0 = t[0];
            const float t3 = t[3];
            const bool isHead = t0 <= motion.front().time;
            const Piece piece = cursor.at(t0);
            if (!contains(piece, t0, t3, isHead)) {
                for (std::size_t lane = 0; lane < 4; ++lane)
                    indices[g + lane] =
                        static_cast<std::int32_t>(indexOf(blockStart + g + lane, motion, c, last));
                continue;
            }
            Vec4 f;
            if (piece.constant) {
                const float v = std::clamp(piece.value, 0.0f, 1.0f);
                f = Vec4{v, v, v, v};
            } else {
                const Vec4 offset = t - piece.pTime;
                const Vec4 ratio = offset / piece.delta;
                f = piece.pPosition + ratio * piece.rise;
                // No NaN can arise here; -0 and +0 both land on index 0.
                f = f > zero ? f : zero;
                f = f < one ? f : one;
            }
            const Vec4 x = f * vc;
            // Nearest index, halves away from zero: truncate, then add one
            // where the (exact) fraction is at least one half.
            const Vec4i truncated = __builtin_convertvector(x, Vec4i);
            const Vec4 fraction = x - __builtin_convertvector(truncated, Vec4);
            const Vec4i roundUp = fraction >= half;
            const Vec4i index = truncated - roundUp; // the mask is -1 where set
            const Vec4i atEnd = x >= lastAsFloat;
            *reinterpret_cast<Vec4i*>(indices.data() + g) = atEnd ? lastIndex : index;
        }
        for (; g < count; ++g)
            indices[g] = static_cast<std::int32_t>(indexOf(blockStart + g, motion, c, last));

        scatter.addBlock(blockStart, indices.data(), count);
    }
    return true;
}

// n zeros, cleared block by block; false when stopped before the end.
bool clear(std::vector<float>& out, std::size_t n, const std::function<bool()>& stopRequested) {
    out.reserve(n);
    while (out.size() < n) {
        if (stopped(stopRequested))
            return false;
        out.resize(std::min(n, out.size() + kClearBlockSize), 0.0f);
    }
    return true;
}

} // namespace

std::vector<float> mapWaveformToPositions(const std::vector<float>& samples,
                                          const std::vector<MotionNode>& motion) {
    return mapWaveformToPositions(samples, motion, {});
}

std::vector<float> mapWaveformToPositions(const std::vector<float>& samples,
                                          const std::vector<MotionNode>& motion,
                                          const std::function<bool()>& stopRequested) {
    const std::size_t n = samples.size();
    if (n == 0)
        return {};
    std::vector<float> out;
    if (!clear(out, n, stopRequested))
        return {};
    const std::size_t last = n - 1;
    const float c = static_cast<float>(last);

    Scatter scatter(out, samples, nearestIndex(sampleMotion(motion, 0.0f) * c, last));
    const bool finished = fastFormApplies(motion, n)
                              ? mapFast(motion, scatter, c, last, stopRequested)
                              : mapScalar(motion, scatter, c, last, stopRequested);
    if (!finished)
        return {};
    scatter.finish();
    return out;
}

} // namespace tk::qel::core
