#include "audio/ThreeBandEqualizer.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>

#include "dsp/BiquadType.h"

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

dsp::BiquadCoefficients designBand(const BandSetting& band, float sampleRate, float gain) noexcept
{
    return dsp::BiquadCoefficients::design(band.type, sampleRate,
        dsp::BiquadCoefficients::limitCutoff(band.cutoffHz, sampleRate), dsp::BiquadCoefficients::limitQ(band.q), gain);
}

// Frames until a section's free response has decayed by kSettledResidual:
// from the larger pole radius of z^2 + a1 z + a2. A section that does not
// decay never settles.
std::uint64_t settleFramesOf(const dsp::BiquadCoefficients& c) noexcept
{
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
typedef float Vec4 __attribute__((vector_size(16)));
using Lanes = std::array<float, ThreeBandEqualizer::kMaxChannels>;
static_assert(sizeof(Vec4) == sizeof(Lanes));

Vec4 load(const Lanes& lanes) noexcept
{
    Vec4 v;
    std::memcpy(&v, lanes.data(), sizeof v);
    return v;
}

void store(const Vec4& v, Lanes& lanes) noexcept
{
    std::memcpy(lanes.data(), &v, sizeof v);
}

struct Section {
    explicit Section(const dsp::BiquadCoefficients& c) noexcept
        : b0{c.b0, c.b0, c.b0, c.b0}
        , b1{c.b1, c.b1, c.b1, c.b1}
        , b2{c.b2, c.b2, c.b2, c.b2}
        , a1{c.a1, c.a1, c.a1, c.a1}
        , a2{c.a2, c.a2, c.a2, c.a2}
    {
    }
    Vec4 b0, b1, b2, a1, a2;
};

// One direct form I step: x1 and x2 are this section's input memory (moved on
// here), y1 and y2 its output memory, which is the next tap's input memory
// and moves on when that tap is consumed.
[[gnu::always_inline]] inline Vec4 step(const Section& s, Vec4 x, Vec4& x1, Vec4& x2, Vec4 y1, Vec4 y2) noexcept
{
    const Vec4 y = s.b0 * x + s.b1 * x1 + s.b2 * x2 - s.a1 * y1 - s.a2 * y2;
    x2 = x1;
    x1 = x;
    return y;
}

// Frames interleaved at a time: the channels are gathered into one four-lane
// frame each on the stack, so that the recursion loads and stores whole
// vectors.
constexpr std::size_t kPieceFrames = 64;

// The three sections over the first Channels channels of the view, in place.
// Lanes past Channels run on zeros; the caller restores their memory.
template <std::size_t Channels>
void runCascade(const std::array<dsp::BiquadCoefficients, 3>& coefficients, std::array<Lanes, 4>& previous,
    std::array<Lanes, 4>& beforePrevious, const dsp::BufferView& view) noexcept
{
    static_assert(Channels >= 1 && Channels <= ThreeBandEqualizer::kMaxChannels);
    const Section low(coefficients[0]);
    const Section mid(coefficients[1]);
    const Section high(coefficients[2]);
    Vec4 p0 = load(previous[0]), p1 = load(previous[1]), p2 = load(previous[2]), p3 = load(previous[3]);
    Vec4 q0 = load(beforePrevious[0]), q1 = load(beforePrevious[1]), q2 = load(beforePrevious[2]),
         q3 = load(beforePrevious[3]);

    Vec4 frames[kPieceFrames];
    for (std::size_t at = 0; at < view.numFrames; at += kPieceFrames) {
        const std::size_t n = std::min(kPieceFrames, view.numFrames - at);
        for (std::size_t i = 0; i < n; ++i)
            frames[i] = Vec4{};
        for (std::size_t c = 0; c < Channels; ++c) {
            const float* samples = view.channels[c] + at;
            for (std::size_t i = 0; i < n; ++i)
                frames[i][c] = samples[i];
        }
        for (std::size_t i = 0; i < n; ++i) {
            const Vec4 y0 = step(low, frames[i], p0, q0, p1, q1);
            const Vec4 y1 = step(mid, y0, p1, q1, p2, q2);
            const Vec4 y2 = step(high, y1, p2, q2, p3, q3);
            q3 = p3;
            p3 = y2;
            frames[i] = y2;
        }
        for (std::size_t c = 0; c < Channels; ++c) {
            float* samples = view.channels[c] + at;
            for (std::size_t i = 0; i < n; ++i)
                samples[i] = frames[i][c];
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

ThreeBandEqualizer::ThreeBandEqualizer(float sampleRate) noexcept
{
    prepare(sampleRate);
}

void ThreeBandEqualizer::setLowGain(float gain) noexcept
{
    setBandGain(0, gain);
}

void ThreeBandEqualizer::setMidGain(float gain) noexcept
{
    setBandGain(1, gain);
}

void ThreeBandEqualizer::setHighGain(float gain) noexcept
{
    setBandGain(2, gain);
}

bool ThreeBandEqualizer::isFlat() const noexcept
{
    return gains_[0] == 1.0f && gains_[1] == 1.0f && gains_[2] == 1.0f;
}

void ThreeBandEqualizer::setBandGain(std::size_t band, float gain) noexcept
{
    const bool wasFlat = isFlat();
    gains_[band] = gain;
    sections_[band] = designBand(kBandSettings[band], sampleRate_, gain);
    // The memory of the setting left behind dies away through the flat
    // filters before the bypass takes over.
    if (!wasFlat && isFlat())
        settleRemaining_ = settleFrames_;
}

void ThreeBandEqualizer::processInPlace(const dsp::BufferView& view) noexcept
{
    const std::size_t channels = std::min(view.numChannels, kMaxChannels);
    if (channels == 0 || view.numFrames == 0)
        return;
    if (isBypassed()) {
        followInput(view, channels);
        return;
    }

    const Memory kept = memory_;
    switch (channels) {
    case 1:
        runCascade<1>(sections_, memory_.previous, memory_.beforePrevious, view);
        break;
    case 2:
        runCascade<2>(sections_, memory_.previous, memory_.beforePrevious, view);
        break;
    case 3:
        runCascade<3>(sections_, memory_.previous, memory_.beforePrevious, view);
        break;
    default:
        runCascade<4>(sections_, memory_.previous, memory_.beforePrevious, view);
        break;
    }
    for (std::size_t tap = 0; tap < kTaps; ++tap) {
        for (std::size_t lane = channels; lane < kMaxChannels; ++lane) {
            memory_.previous[tap][lane] = kept.previous[tap][lane];
            memory_.beforePrevious[tap][lane] = kept.beforePrevious[tap][lane];
        }
    }
    if (isFlat())
        settleRemaining_ -= std::min<std::uint64_t>(settleRemaining_, view.numFrames);
}

void ThreeBandEqualizer::followInput(const dsp::BufferView& view, std::size_t channels) noexcept
{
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

void ThreeBandEqualizer::prepare(float sampleRate) noexcept
{
    sampleRate_ = sampleRate;
    settleFrames_ = 0;
    for (std::size_t band = 0; band < kBands; ++band) {
        sections_[band] = designBand(kBandSettings[band], sampleRate, gains_[band]);
        settleFrames_ = std::max(settleFrames_, settleFramesOf(designBand(kBandSettings[band], sampleRate, 1.0f)));
    }
    memory_ = Memory{};
    settleRemaining_ = 0;
}

} // namespace tk::qel::audio
