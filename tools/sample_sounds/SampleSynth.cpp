/*
 * Computes five sounds as float channels. Each generator sizes its buffer up front, seeds its own
 * Noise, fills the frames from sines, noise and envelopes in varying mixes, and hands them to
 * finish, which sets the level and fades the ends; levels inside a generator therefore matter only
 * relative to one another. Noise and LowPass carry state between calls, so call order is part of
 * the sound: one draw added or removed shifts every later draw.
 */
#include "SampleSynth.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>

namespace tk::qel::tools {

namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr double kTwoPi = 2.0 * kPi;

// xorshift64*: the same sequence on every platform (the standard library's
// distributions are not specified bit for bit).
struct Noise {
    // Must not be zero: shifts and xors of zero stay zero, and every draw would be the same.
    std::uint64_t state;
    explicit Noise(std::uint64_t seed)
        : state(seed) {}
    // Uniform in [0, 1).
    double uniform() {
        state ^= state >> 12;
        state ^= state << 25;
        state ^= state >> 27;
        // 53 bits fit a double exactly, so the largest result is just below 1.0; makeWindChimes
        // relies on that for its table index.
        return static_cast<double>((state * 0x2545F4914F6CDD1DULL) >> 11) * 0x1.0p-53;
    }
    // Uniform in [-1, 1).
    double white() { return 2.0 * uniform() - 1.0; }
};

// One-pole low-pass, cutoff in Hz (changeable per sample).
struct LowPass {
    double state = 0.0;
    double process(double input, double cutoff) {
        // The share of the distance to the input covered in one sample. For a positive cutoff it
        // lies between 0 and 1, so the output cannot overshoot; 900 Hz gives about 0.11.
        const double a = 1.0 - std::exp(-kTwoPi * cutoff / kSampleRate);
        state += a * (input - state);
        return state;
    }
};

// Rounds, so that a product just under a whole number does not lose a frame. Seconds must not be
// negative, as the result is unsigned.
std::size_t framesOf(double seconds) {
    return static_cast<std::size_t>(std::llround(seconds * kSampleRate));
}

double timeOf(std::size_t frame) {
    return static_cast<double>(frame) / kSampleRate;
}

double smoothStep(double x) {
    const double c = std::clamp(x, 0.0, 1.0);
    return c * c * (3.0 - 2.0 * c);
}

} // namespace

void finish(Channels& channels) {
    float peak = 0.0f;
    for (const auto& channel : channels)
        for (const float sample : channel)
            peak = std::max(peak, std::abs(sample));
    // Silent or empty channels stay as they are; the gain would divide by zero.
    if (peak <= 0.0f)
        return;
    // About 0.708 / peak. The peak is measured before the fades, so one that falls inside a fade
    // ends up lower.
    const double gain = std::pow(10.0, -3.0 / 20.0) / peak;
    const std::size_t fadeIn = framesOf(0.005);
    const std::size_t fadeOut = framesOf(0.050);
    for (auto& channel : channels) {
        const std::size_t n = channel.size();
        for (std::size_t i = 0; i < n; ++i) {
            double g = gain;
            if (i < fadeIn)
                g *= 0.5 - 0.5 * std::cos(kPi * static_cast<double>(i) / fadeIn);
            const std::size_t fromEnd = n - 1 - i;
            if (fromEnd < fadeOut)
                g *= 0.5 - 0.5 * std::cos(kPi * static_cast<double>(fromEnd) / fadeOut);
            channel[i] = static_cast<float>(channel[i] * g);
        }
    }
}

Channels makeBee() {
    const std::size_t n = framesOf(6.0);
    Channels out(1, std::vector<float>(n));
    Noise noise(0xBEEull);
    LowPass body;
    double phase = 0.0;
    for (std::size_t i = 0; i < n; ++i) {
        const double t = timeOf(i);
        // The wing-beat fundamental wanders as the insect turns and climbs.
        const double f0 = 215.0 + 22.0 * std::sin(kTwoPi * 0.45 * t) +
                          9.0 * std::sin(kTwoPi * 1.9 * t + 1.0) + 4.0 * noise.white();
        // Summing f0 per sample, instead of multiplying it by t, keeps the wave continuous while
        // the pitch moves. Dropping whole cycles changes nothing, since the harmonics use whole
        // multiples of the phase.
        phase += f0 / kSampleRate;
        phase -= std::floor(phase);
        // A buzzy pulse: the first harmonics of a sawtooth, brightest in the
        // low hundreds of hertz.
        double buzz = 0.0;
        // Harmonics above half the sample rate would fold back as false tones. With f0 between 180
        // and 250 Hz the highest is 6000 Hz, so all 24 are summed.
        for (int k = 1; k <= 24 && k * f0 < 0.45 * kSampleRate; ++k)
            buzz += std::sin(kTwoPi * k * phase) / (k * (1.0 + 0.08 * k));
        // Flies closer, away and back: loudness follows.
        const double near = 0.3 + 0.7 * std::pow(std::sin(kPi * t / 4.0 + 0.4), 2.0);
        const double flutter = 1.0 + 0.25 * std::sin(kTwoPi * 31.0 * t);
        out[0][i] =
            static_cast<float>(body.process(buzz, 2600.0) * near * flutter + 0.01 * noise.white());
    }
    finish(out);
    return out;
}

Channels makeBouncingBall() {
    const std::size_t n = framesOf(5.0);
    Channels out(1, std::vector<float>(n, 0.0f));
    Noise noise(0xBA11ull);
    // Each bounce keeps 78 % of the previous flight time and a share of its
    // loudness, until the hops blur into a rattle and the ball rests.
    double when = 0.15;
    double interval = 0.75;
    double level = 1.0;
    // The interval ends the loop, after 17 bounces, the last near 3.5 s; the limit on when would
    // matter only if the hops shrank more slowly.
    while (interval > 0.012 && when < 4.5) {
        const std::size_t start = framesOf(when);
        const double thumpHz = 150.0 + 40.0 * (1.0 - level);
        for (std::size_t i = start; i < n && i < start + framesOf(0.25); ++i) {
            const double t = timeOf(i - start);
            const double thump = std::sin(kTwoPi * thumpHz * t) * std::exp(-t / 0.035);
            const double ping = 0.45 * std::sin(kTwoPi * 1180.0 * t) * std::exp(-t / 0.012);
            const double click = t < 0.002 ? 0.6 * noise.white() * (1.0 - t / 0.002) : 0.0;
            // Added, not assigned: later hops are shorter than the 0.25 s tail, so bounces
            // overlap.
            out[0][i] += static_cast<float>(level * (thump + ping + click));
        }
        when += interval;
        interval *= 0.78;
        level *= 0.8;
    }
    finish(out);
    return out;
}

Channels makeHelicopter() {
    const std::size_t n = framesOf(6.0);
    Channels out(1, std::vector<float>(n));
    Noise noise(0xC0937ull);
    LowPass slapTone;
    LowPass rumble;
    double rotor = 0.0;
    double whine = 0.0;
    for (std::size_t i = 0; i < n; ++i) {
        const double t = timeOf(i);
        // Two blades: a slap at twice the rotor rate, which sags a little
        // as the machine banks.
        const double slapRate = 11.5 + 0.6 * std::sin(kTwoPi * 0.2 * t);
        // Position within one slap, 0 to 1, not within a full turn of the rotor.
        rotor += slapRate / kSampleRate;
        rotor -= std::floor(rotor);
        // Zero at the wrap, highest near 0.03 and down to about 0.002 at the end of the cycle, so
        // the wrap leaves hardly a step.
        const double slapEnvelope = std::exp(-rotor / 0.16) * (1.0 - std::exp(-rotor / 0.01));
        const double slap = slapTone.process(noise.white(), 900.0) * slapEnvelope * 3.0;
        // rotor / slapRate is roughly the seconds since the slap began, so the 55 Hz tone restarts
        // from zero each time.
        const double thump = std::sin(kTwoPi * 55.0 * rotor / slapRate) * slapEnvelope;
        whine += (1150.0 + 30.0 * std::sin(kTwoPi * 0.2 * t)) / kSampleRate;
        whine -= std::floor(whine);
        const double turbine = 0.04 * std::sin(kTwoPi * whine);
        const double wash = rumble.process(noise.white(), 250.0) * 0.6;
        // Rises from 0.55 to 1 in 2.5 s, holds until 4 s and is back at 0.55 at 6 s; the 6.0 must
        // match the length in n.
        const double passing = 0.55 + 0.45 * smoothStep(t / 2.5) * smoothStep((6.0 - t) / 2.0);
        out[0][i] = static_cast<float>((slap + 0.8 * thump + turbine + wash) * passing);
    }
    finish(out);
    return out;
}

Channels makeOceanWaves() {
    const std::size_t n = framesOf(8.0);
    Channels out(2, std::vector<float>(n));
    Noise noise(0x0CEA4ull);
    LowPass surf[2];
    LowPass hiss[2];
    for (std::size_t i = 0; i < n; ++i) {
        const double t = timeOf(i);
        // Two waves, each swelling for about 2.5 s, breaking, and washing out.
        const double cycle = std::fmod(t + 1.0, 4.0) / 4.0;
        // Climbs to 1 at 0.6 of the cycle, which is 1.4 s and 5.4 s into the sound, then falls by
        // a factor of e every 0.6 s.
        const double swell =
            cycle < 0.6 ? std::pow(cycle / 0.6, 2.0) : std::exp(-(cycle - 0.6) / 0.15);
        const double cutoff = 250.0 + 2200.0 * swell;
        const double shared = noise.white();
        for (int c = 0; c < 2; ++c) {
            // The shared part ties the two channels together; the larger separate part gives
            // width.
            const double own = 0.6 * noise.white() + 0.4 * shared;
            const double body = surf[c].process(own, cutoff) * (0.15 + swell);
            // The input less its low-passed copy leaves the high frequencies, and squaring the
            // swell gathers them around the crest.
            const double foam = (own - hiss[c].process(own, 3000.0)) * 0.12 * swell * swell;
            out[static_cast<std::size_t>(c)][i] = static_cast<float>(body + foam);
        }
    }
    finish(out);
    return out;
}

Channels makeWindChimes() {
    const std::size_t n = framesOf(8.0);
    Channels out(2, std::vector<float>(n, 0.0f));
    Noise noise(0xC41E5ull);
    // Five tubes tuned to a pentatonic scale; a struck tube rings with the
    // inharmonic modes of a free bar (1, 2.76, 5.40 times the fundamental).
    const double tubes[] = {1046.5, 1174.7, 1396.9, 1568.0, 1760.0};
    const double modes[] = {1.0, 2.756, 5.404};
    const double modeLevels[] = {1.0, 0.45, 0.2};
    const double modeDecays[] = {2.2, 0.9, 0.35};
    double when = 0.05;
    while (when < 6.8) {
        const double tube = tubes[static_cast<int>(noise.uniform() * 5.0)];
        const double velocity = 0.35 + 0.65 * noise.uniform();
        const double pan = noise.uniform();
        // The squares of the two gains add up to 1, so loudness holds across the stereo field; the
        // middle gives 0.707 each.
        const double gains[2] = {std::cos(pan * kPi / 2.0), std::sin(pan * kPi / 2.0)};
        const std::size_t start = framesOf(when);
        // The loop keeps when below 6.8 s, so start lies before n and the subtraction cannot wrap.
        // A strike at 6.5 s rings for the remaining 1.5 s.
        const std::size_t length = std::min(n - start, framesOf(4.0));
        for (std::size_t k = 0; k < length; ++k) {
            const double t = timeOf(k);
            double ring = 0.0;
            for (int m = 0; m < 3; ++m)
                ring += modeLevels[m] * std::sin(kTwoPi * tube * modes[m] * t) *
                        std::exp(-t / modeDecays[m]);
            ring *= velocity * (1.0 - std::exp(-t / 0.0008));
            for (std::size_t c = 0; c < 2; ++c)
                out[c][start + k] += static_cast<float>(ring * gains[c]);
        }
        // Gusts: strikes come in clusters with pauses between.
        when += noise.uniform() < 0.7 ? 0.08 + 0.25 * noise.uniform() : 0.5 + 0.6 * noise.uniform();
    }
    finish(out);
    return out;
}

} // namespace tk::qel::tools
