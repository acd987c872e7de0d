/*
 * Turns the floats of a gesture or a whole room into one flat list of 64-bit words that tests can
 * compare exactly. Small overloads append a plain float, an optional one or a trajectory point,
 * and the room's list ends with the list of each gesture in turn. A float field takes part only if
 * it is named here, so a new one must be added by hand.
 */
#include "support/FloatBits.h"

#include <bit>

namespace tk::qel::test {

namespace {

// One above 0xFFFFFFFF, the largest word a present float can give, so an absent value never equals
// a present one.
constexpr std::uint64_t absentMarker = 0x1'0000'0000ull;

void add(std::vector<std::uint64_t>& bits, float value) {
    // Widening leaves the upper half zero: 1.0f becomes 0x3F800000.
    bits.push_back(std::bit_cast<std::uint32_t>(value));
}

void add(std::vector<std::uint64_t>& bits, const std::optional<float>& value) {
    if (value)
        add(bits, *value);
    else
        bits.push_back(absentMarker);
}

void add(std::vector<std::uint64_t>& bits, const core::TrajectoryPoint& point) {
    add(bits, point.x);
    add(bits, point.y);
    add(bits, point.z);
}

} // namespace

std::vector<std::uint64_t> floatBits(const core::GestureData& gesture) {
    std::vector<std::uint64_t> bits;
    for (float level : gesture.mix)
        add(bits, level);
    for (const auto& node : gesture.trajectory) {
        add(bits, node.position);
        add(bits, node.handleIn);
        add(bits, node.handleOut);
    }
    for (const auto& node : gesture.motion) {
        add(bits, node.time);
        add(bits, node.position);
    }
    for (const auto& node : gesture.stereoWidth) {
        add(bits, node.time);
        add(bits, node.width);
    }
    for (float value : {gesture.trimStart, gesture.trimEnd, gesture.fadeIn, gesture.fadeOut,
                        gesture.renderOptions.doppler})
        add(bits, value);
    return bits;
}

std::vector<std::uint64_t> floatBits(const core::RoomState& state) {
    std::vector<std::uint64_t> bits;
    for (const auto* value : {&state.width, &state.height, &state.depth, &state.masterGain,
                              &state.absorption, &state.hfDamping, &state.scattering, &state.rt60})
        add(bits, *value);
    for (const auto& sample : state.samples)
        add(bits, sample.sampleRate);
    // Unset gestures add nothing, just as an empty list does.
    if (state.gestures)
        for (const auto& gesture : *state.gestures) {
            const auto gestureBits = floatBits(gesture);
            bits.insert(bits.end(), gestureBits.begin(), gestureBits.end());
        }
    return bits;
}

} // namespace tk::qel::test
