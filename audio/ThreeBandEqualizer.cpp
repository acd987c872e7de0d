#include "audio/ThreeBandEqualizer.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>

#include "dsp/filters/BiquadType.h"
#include "dsp/simd/Simd.h"

namespace tk::qel::audio {
namespace {

struct BandSetting {
    dsp::BiquadType type;
    float cutoffHz;
    float q;
};

constexpr std::array<BandSetting, 3> kBandSettings{{
    {dsp::BiquadType::LowShelf, 250.0f, 0.70710677f},
    {dsp::BiquadType::Peak, 1000.0f, 0.9f},
    {dsp::BiquadType::HighShelf, 4000.0f, 0.70710677f},
}};

// How far the memory of an earlier setting must have decayed before a flat
// equaliser stops filtering. The bound on a second-order section's transient
// is its pole radius to the power of the frames times a factor of up to about
// 1 / sin(pole angle) (some 50 for the low shelf at 48 kHz), so 1e-12 leaves
// it far below the float rounding of the filters themselves.
constexpr double kSettledResidual = 1e-12;

dsp::BiquadCoefficients designBand(const BandSetting& band, float sampleRate, float gain) noexcept {
    return dsp::BiquadCoefficients::design(
        band.type, sampleRate, dsp::BiquadCoefficients::limitCutoff(band.cutoffHz, sampleRate),
        dsp::BiquadCoefficients::limitQ(band.q), gain);
}

// Frames until a section's free response has decayed by kSettledResidual:
// from the larger pole radius of z^2 + a1 z + a2. A section that does not
// decay never settles.
std::uint64_t settleFramesOf(const dsp::BiquadCoefficients& c) noexcept {
    const double a1 = c.a1;
    const double a2 = c.a2;
    const double discriminant = a1 * a1 - 4.0 * a2;
    double radius = 0.0;
    if (discriminant < 0.0) {
        radius = std::sqrt(a2);
    } else {
        const double root = std::sqrt(discriminant);
        radius = std::max(std::fabs(-a1 + root), std::fabs(-a1 - root)) / 2.0;
    }
    if (!(radius < 1.0))
        return std::numeric_limits<std::uint64_t>::max();
    if (radius <= kSettledResidual)
        return 2;
    return static_cast<std::uint64_t>(std::ceil(std::log(kSettledResidual) / std::log(radius)));
}

// Four lanes of float, one per channel: the compiler maps the arithmetic to
// one vector instruction per operation. Each lane is computed with the scalar
// operations in the scalar order (no contraction: -ffp-contract=off), so a
// lane gives the bits of the one-channel filter.
using dsp::simd::Vec4;
using Lanes = std::array<float, ThreeBandEqualizer::kMaxChannels>;
static_assert(sizeof(Vec4) == sizeof(Lanes));

Vec4 load(const Lanes& lanes) noexcept {
    Vec4 v;
    std::memcpy(&v, lanes.data(), sizeof v);
    return v;
}

void store(const Vec4& v, Lanes& lanes) noexcept {
    std::memcpy(lanes.data(), &v, sizeof v);
}

struct Section {
    explicit Section(const dsp::BiquadCoefficients& c) noexcept
        : b0{c.b0, c.b0, c.b0, c.b0}
        , b1{c.b1, c.b1, c.b1, c.b1}
        , b2{c.b2, c.b2, c.b2, c.b2}
        , a1{c.a1, c.a1, c.a1, c.a1}
        , a2{c.a2, c.a2, c.a2, c.a2} {}
    Vec4 b0, b1, b2, a1, a2;
};

// One direct form I step: x1 and x2 are this section's input memory (moved on
// here), y1 and y2 its output memory, which is the next tap's input memory
// and moves on when that tap is consumed.
[[gnu::always_inline]] inline Vec4 step(const Section& s, Vec4 x, Vec4& x1, Vec4& x2, Vec4 y1,
                                        Vec4 y2) noexcept {
    const Vec4 y = s.b0 * x + s.b1 * x1 + s.b2 * x2 - s.a1 * y1 - s.a2 * y2;
    x2 = x1;
    x1 = x;
    return y;
}

// Four rows of four lanes become four columns: rows r0..r3 holding frames
// i..i+3 of channels 0..3 turn into frames i..i+3 holding channels 0..3, and
// back.
[[gnu::always_inline]] inline void transpose(Vec4& r0, Vec4& r1, Vec4& r2, Vec4& r3) noexcept {
    const Vec4 t0 = __builtin_shufflevector(r0, r1, 0, 4, 1, 5);
    const Vec4 t1 = __builtin_shufflevector(r0, r1, 2, 6, 3, 7);
    const Vec4 t2 = __builtin_shufflevector(r2, r3, 0, 4, 1, 5);
    const Vec4 t3 = __builtin_shufflevector(r2, r3, 2, 6, 3, 7);
    r0 = __builtin_shufflevector(t0, t2, 0, 1, 4, 5);
    r1 = __builtin_shufflevector(t0, t2, 2, 3, 6, 7);
    r2 = __builtin_shufflevector(t1, t3, 0, 1, 4, 5);
    r3 = __builtin_shufflevector(t1, t3, 2, 3, 6, 7);
}

// Frames filtered per piece: the piece's frames are gathered into four-lane
// vectors on the stack, filtered there and scattered back.
constexpr std::size_t kPieceFrames = 64;
// Stands in for the channels past the view's count.
constexpr float kSilence[kPieceFrames] = {};

// The three sections over the first Channels channels of the view, in place,
// with the memory of the four taps (the input and the three sections'
// outputs). Lanes past Channels run on zeros; the caller restores their
// memory.
//
// Within a piece the sections run skewed: one pass of the loop takes the low
// shelf to frame i, the peak to frame i - 1 and the high shelf to frame i - 2,
// so that the three recursions of a pass do not wait for one another and the
// processor overlaps them. Every lane still sees the operations of a
// one-channel chain in the same order.
template <std::size_t Channels>
void runCascade(const std::array<dsp::BiquadCoefficients, 3>& coefficients,
                std::array<Lanes, 4>& previous, std::array<Lanes, 4>& beforePrevious,
                const dsp::BufferView& view) noexcept {
    static_assert(Channels >= 1 && Channels <= ThreeBandEqualizer::kMaxChannels);
    const Section low(coefficients[0]);
    const Section mid(coefficients[1]);
    const Section high(coefficients[2]);
    // p and q: the last and the one-before-last sample of each tap.
    Vec4 p0 = load(previous[0]), p1 = load(previous[1]), p2 = load(previous[2]),
         p3 = load(previous[3]);
    Vec4 q0 = load(beforePrevious[0]), q1 = load(beforePrevious[1]), q2 = load(beforePrevious[2]),
         q3 = load(beforePrevious[3]);
    const auto runLow = [&](const Vec4& x) { return step(low, x, p0, q0, p1, q1); };
    const auto runMid = [&](const Vec4& x) { return step(mid, x, p1, q1, p2, q2); };
    const auto runHigh = [&](const Vec4& x) {
        const Vec4 y = step(high, x, p2, q2, p3, q3);
        q3 = p3;
        p3 = y;
        return y;
    };

    Vec4 frames[kPieceFrames];
    for (std::size_t at = 0; at < view.numFrames; at += kPieceFrames) {
        const std::size_t n = std::min(kPieceFrames, view.numFrames - at);
        std::array<const float*, 4> in{};
        for (std::size_t c = 0; c < 4; ++c)
            in[c] = c < Channels ? view.channels[c] + at : kSilence;

        std::size_t i = 0;
        for (; i + 4 <= n; i += 4) {
            Vec4 r0 = *reinterpret_cast<const Vec4*>(in[0] + i);
            Vec4 r1 = *reinterpret_cast<const Vec4*>(in[1] + i);
            Vec4 r2 = *reinterpret_cast<const Vec4*>(in[2] + i);
            Vec4 r3 = *reinterpret_cast<const Vec4*>(in[3] + i);
            transpose(r0, r1, r2, r3);
            frames[i] = r0;
            frames[i + 1] = r1;
            frames[i + 2] = r2;
            frames[i + 3] = r3;
        }
        for (; i < n; ++i)
            frames[i] = Vec4{in[0][i], in[1][i], in[2][i], in[3][i]};

        // lowOut: the low shelf's output waiting for the peak; midOut: the
        // peak's output waiting for the high shelf.
        Vec4 lowOut = runLow(frames[0]);
        if (n > 1) {
            Vec4 midOut = runMid(lowOut);
            lowOut = runLow(frames[1]);
            for (std::size_t k = 2; k < n; ++k) {
                frames[k - 2] = runHigh(midOut);
                midOut = runMid(lowOut);
                lowOut = runLow(frames[k]);
            }
            frames[n - 2] = runHigh(midOut);
        }
        frames[n - 1] = runHigh(runMid(lowOut));

        std::array<float*, 4> out{};
        for (std::size_t c = 0; c < Channels; ++c)
            out[c] = view.channels[c] + at;
        i = 0;
        for (; i + 4 <= n; i += 4) {
            Vec4 r0 = frames[i];
            Vec4 r1 = frames[i + 1];
            Vec4 r2 = frames[i + 2];
            Vec4 r3 = frames[i + 3];
            transpose(r0, r1, r2, r3);
            const Vec4 rows[4] = {r0, r1, r2, r3};
            for (std::size_t c = 0; c < Channels; ++c)
                *reinterpret_cast<Vec4*>(out[c] + i) = rows[c];
        }
        for (; i < n; ++i) {
            for (std::size_t c = 0; c < Channels; ++c)
                out[c][i] = frames[i][c];
        }
    }

    store(p0, previous[0]);
    store(p1, previous[1]);
    store(p2, previous[2]);
    store(p3, previous[3]);
    store(q0, beforePrevious[0]);
    store(q1, beforePrevious[1]);
    store(q2, beforePrevious[2]);
    store(q3, beforePrevious[3]);
}

} // namespace

ThreeBandEqualizer::ThreeBandEqualizer(float sampleRate) noexcept {
    prepare(sampleRate);
}

void ThreeBandEqualizer::setLowGain(float gain) noexcept {
    setBandGain(0, gain);
}

void ThreeBandEqualizer::setMidGain(float gain) noexcept {
    setBandGain(1, gain);
}

void ThreeBandEqualizer::setHighGain(float gain) noexcept {
    setBandGain(2, gain);
}

bool ThreeBandEqualizer::isFlat() const noexcept {
    return gains_[0] == 1.0f && gains_[1] == 1.0f && gains_[2] == 1.0f;
}

void ThreeBandEqualizer::setBandGain(std::size_t band, float gain) noexcept {
    const bool wasFlat = isFlat();
    gains_[band] = gain;
    sections_[band] = designBand(kBandSettings[band], sampleRate_, gain);
    // The memory of the setting left behind dies away through the flat
    // filters before the bypass takes over.
    if (!wasFlat && isFlat())
        settleRemaining_ = settleFrames_;
}

void ThreeBandEqualizer::processInPlace(const dsp::BufferView& view) noexcept {
    const std::size_t channels = std::min(view.numChannels, kMaxChannels);
    if (channels == 0 || view.numFrames == 0)
        return;
    if (isBypassed()) {
        followInput(view, channels);
        return;
    }

    if (channels == kMaxChannels) {
        runCascade<kMaxChannels>(sections_, memory_.previous, memory_.beforePrevious, view);
    } else {
        const Memory kept = memory_;
        if (channels == 1)
            runCascade<1>(sections_, memory_.previous, memory_.beforePrevious, view);
        else if (channels == 2)
            runCascade<2>(sections_, memory_.previous, memory_.beforePrevious, view);
        else
            runCascade<3>(sections_, memory_.previous, memory_.beforePrevious, view);
        for (std::size_t tap = 0; tap < kTaps; ++tap) {
            for (std::size_t lane = channels; lane < kMaxChannels; ++lane) {
                memory_.previous[tap][lane] = kept.previous[tap][lane];
                memory_.beforePrevious[tap][lane] = kept.beforePrevious[tap][lane];
            }
        }
    }
    if (isFlat())
        settleRemaining_ -= std::min<std::uint64_t>(settleRemaining_, view.numFrames);
}

void ThreeBandEqualizer::followInput(const dsp::BufferView& view, std::size_t channels) noexcept {
    // A flat section's output equals its input, so every tap remembers the
    // input's last two samples.
    const std::size_t frames = view.numFrames;
    for (std::size_t lane = 0; lane < channels; ++lane) {
        const float* samples = view.channels[lane];
        const float latest = samples[frames - 1];
        const float beforeLatest = frames > 1 ? samples[frames - 2] : memory_.previous[0][lane];
        for (std::size_t tap = 0; tap < kTaps; ++tap) {
            memory_.previous[tap][lane] = latest;
            memory_.beforePrevious[tap][lane] = beforeLatest;
        }
    }
}

void ThreeBandEqualizer::prepare(float sampleRate) noexcept {
    sampleRate_ = sampleRate;
    settleFrames_ = 0;
    for (std::size_t band = 0; band < kBands; ++band) {
        sections_[band] = designBand(kBandSettings[band], sampleRate, gains_[band]);
        settleFrames_ = std::max(settleFrames_,
                                 settleFramesOf(designBand(kBandSettings[band], sampleRate, 1.0f)));
    }
    memory_ = Memory{};
    settleRemaining_ = 0;
}

} // namespace tk::qel::audio
