/*
 * Synthesises a four-second stereo phrase by feeding short loops of noise back through an
 * averaging filter. Each note is added into both channels, then come an echo, scaling to a fixed
 * peak and short fades. The noise generator runs on from note to note, so reordering the notes
 * changes their sound.
 */
#include "tools/contact_sheet_keyboard_waveform/PluckedPhrase.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace tk::tools {

namespace {

constexpr int kRate = 48000;
constexpr double kSeconds = 4.0;

struct Note {
    double start; // seconds
    double frequency;
    float gain;
    float pan; // 0 left … 1 right
};

// Deterministic noise for the string's initial excitation.
struct Lcg {
    std::uint32_t state;
    float next() {
        state = state * 1664525u + 1013904223u;
        // The upper 24 bits fit a float exactly and map to -1 up to, but not including, 1.
        return static_cast<float>(state >> 8) / static_cast<float>(1u << 24) * 2.0f - 1.0f;
    }
};

} // namespace

std::vector<std::vector<float>> synthesisePluckedPhrase() {
    const auto frames = static_cast<std::size_t>(kSeconds * kRate);
    std::vector<std::vector<float>> out(2, std::vector<float>(frames, 0.0f));
    const Note notes[] = {
        {0.05, 196.00, 0.9f, 0.4f}, {0.45, 246.94, 0.7f, 0.6f}, {0.80, 293.66, 0.75f, 0.5f},
        {1.20, 392.00, 0.6f, 0.7f}, {1.30, 196.00, 0.5f, 0.3f}, {2.10, 329.63, 0.8f, 0.5f},
        {2.45, 261.63, 0.6f, 0.4f}, {2.60, 130.81, 0.9f, 0.5f},
    };
    Lcg random{20u};
    for (const auto& note : notes) {
        // The loop length sets the pitch, rounded to whole samples: 48000 / 196 gives 245.
        const auto period = static_cast<std::size_t>(std::lround(kRate / note.frequency));
        std::vector<float> line(period);
        for (auto& v : line)
            v = random.next();
        const auto begin = static_cast<std::size_t>(note.start * kRate);
        float previous = 0.0f;
        for (std::size_t i = begin, k = 0; i < frames; ++i, ++k) {
            const std::size_t at = k % period;
            // Averaging two neighbours damps the highs a little each round trip.
            const float v = line[at];
            line[at] = 0.498f * (v + previous);
            previous = v;
            out[0][i] += v * note.gain * (1.0f - note.pan);
            out[1][i] += v * note.gain * note.pan;
        }
    }
    // A quiet slap-back from the opposite side, then scaled to about −3 dBFS.
    const auto delay = static_cast<std::size_t>(0.11 * kRate);
    // Running backwards reads samples that have no echo yet, so there is one repeat and not a
    // chain of them.
    for (std::size_t i = frames; i-- > delay;) {
        out[0][i] += 0.25f * out[1][i - delay];
        out[1][i] += 0.25f * out[0][i - delay];
    }
    float peak = 0.0f;
    for (const auto& channel : out)
        for (const float v : channel)
            peak = std::max(peak, std::abs(v));
    // Silence keeps a gain of 1 instead of dividing by zero.
    const float gain = peak > 0.0f ? 0.708f / peak : 1.0f;
    const auto fade = static_cast<std::size_t>(0.02 * kRate);
    for (auto& channel : out)
        for (std::size_t i = 0; i < frames; ++i) {
            // Rises from 0 to 1 over 960 frames and falls likewise at the end, so both ends meet
            // silence without a click.
            const float edge =
                static_cast<float>(std::min({i, frames - 1 - i, fade})) / static_cast<float>(fade);
            channel[i] *= gain * edge;
        }
    return out;
}

} // namespace tk::tools
