/*
 * Converts between a live gesture, made of observable values, and the plain GestureData record.
 * toData() copies the values out; fromData() builds a new gesture and fills it before anyone else
 * can hold it. Floats and curves are written through setBitExact(), so a round trip keeps even the
 * sign of a zero. Both directions reach the mixer through mixValues(), which keeps their order the
 * same.
 */
#include "core/model/GestureMapper.h"

#include "core/model/Gesture.h"

#include <bit>
#include <cstdint>
#include <limits>

namespace tk::qel::core {

namespace {

// The mixer's values in MixParameter order.
template <typename MixerType>
auto mixValues(MixerType& mixer) {
    // Pointers to the live values, not copies: toData() reads through them and fromData() writes
    // through them. A const mixer gives pointers to const values. The position is the index into
    // GestureData::mix, so the order here must not change alone.
    return std::array{&mixer.getGainValue(), &mixer.getLowValue(), &mixer.getMidValue(),
                      &mixer.getHighValue(), &mixer.getSendValue()};
}

// Bit-for-bit identity, which unlike == tells -0 from +0.
bool sameBits(float a, float b) {
    // Two NaNs with the same bits also count as identical here, though == calls them different.
    return std::bit_cast<std::uint32_t>(a) == std::bit_cast<std::uint32_t>(b);
}

bool sameBits(const TrajectoryPoint& a, const TrajectoryPoint& b) {
    return sameBits(a.x, b.x) && sameBits(a.y, b.y) && sameBits(a.z, b.z);
}

// Each float field of the node has to be compared here; one left out could lose the sign of its
// zero in setBitExact().
bool sameBits(const TrajectoryNode& a, const TrajectoryNode& b) {
    return sameBits(a.position, b.position) && sameBits(a.handleIn, b.handleIn) &&
           sameBits(a.handleOut, b.handleOut) && a.handleInCustomised == b.handleInCustomised &&
           a.handleOutCustomised == b.handleOutCustomised;
}

bool sameBits(const MotionNode& a, const MotionNode& b) {
    return sameBits(a.time, b.time) && sameBits(a.position, b.position);
}

bool sameBits(const WidthNode& a, const WidthNode& b) {
    return sameBits(a.time, b.time) && sameBits(a.width, b.width);
}

template <typename Node>
bool sameBits(const std::vector<Node>& a, const std::vector<Node>& b) {
    // Equal sizes make every index of `a` valid in `b` below.
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (!sameBits(a[i], b[i]))
            return false;
    return true;
}

// Leaves `value` holding exactly the bits of `target`. A value ignores a set
// that compares equal, so a zero of the other sign would be lost; it goes in
// after `placeholder`, which differs from it. Cache file names hash these
// bits, so a gesture read from a room must keep them. Only for a gesture that
// nobody listens to yet: the placeholder is visible to listeners.
template <typename T>
void setBitExact(IValue<T>& value, const T& target, const T& placeholder) {
    // Example: the value holds 0.0 and the target is -0.0. They compare equal but their bits
    // differ, so the placeholder goes in first and the set below then counts as a change. When the
    // bits already match, no placeholder is needed.
    if (value.get() == target && !sameBits(value.get(), target))
        value.set(placeholder);
    value.set(target);
}

void setBitExact(IValue<float>& value, float target) {
    // NaN compares unequal to every float, so it serves as placeholder for any target.
    setBitExact(value, target, std::numeric_limits<float>::quiet_NaN());
}

template <typename Node>
void setBitExact(IValue<std::vector<Node>>& value, const std::vector<Node>& target) {
    // An empty curve differs from any curve with nodes. An empty target never needs the
    // placeholder, since two empty curves already count as identical.
    setBitExact(value, target, std::vector<Node>());
}

} // namespace

GestureData GestureMapper::toData(const Gesture& gesture) const {
    GestureData data;
    data.name = gesture.getNameValue().get();
    data.key = gesture.getKeyValue().get();
    const auto mix = mixValues(gesture.getMixer());
    for (std::size_t i = 0; i < mix.size(); ++i)
        data.mix[i] = mix[i]->get();
    data.trajectory = gesture.getTrajectoryValue().get();
    data.motion = gesture.getMotionValue().get();
    data.stereoWidth = gesture.getStereoWidthValue().get();
    data.soundfile = gesture.getSoundfileValue().get();
    data.color = gesture.getColorValue().get();
    const auto& segment = gesture.getSegment();
    data.trimStart = segment.getTrimStartValue().get();
    data.trimEnd = segment.getTrimEndValue().get();
    data.fadeIn = segment.getFadeInValue().get();
    data.fadeOut = segment.getFadeOutValue().get();
    data.renderOptions = gesture.getRenderOptions().get();
    return data;
}

std::unique_ptr<Gesture> GestureMapper::fromData(const GestureData& data) const {
    auto gesture = std::make_unique<Gesture>(data.name, data.key);
    const auto mix = mixValues(gesture->getMixer());
    for (std::size_t i = 0; i < mix.size(); ++i)
        setBitExact(*mix[i], data.mix[i]);
    // An empty curve in the data means none was given: the new gesture keeps the curve it was
    // constructed with. The same holds for motion and stereo width.
    if (!data.trajectory.empty())
        setBitExact(gesture->getTrajectoryValue(), data.trajectory);
    if (!data.motion.empty())
        setBitExact(gesture->getMotionValue(), data.motion);
    if (!data.stereoWidth.empty())
        setBitExact(gesture->getStereoWidthValue(), data.stereoWidth);
    gesture->getSoundfileValue().set(data.soundfile);
    gesture->getColorValue().set(data.color);
    auto& segment = gesture->getSegment();
    setBitExact(segment.getTrimStartValue(), data.trimStart);
    setBitExact(segment.getTrimEndValue(), data.trimEnd);
    setBitExact(segment.getFadeInValue(), data.fadeIn);
    setBitExact(segment.getFadeOutValue(), data.fadeOut);
    auto& renderOptions = gesture->getRenderOptions();
    renderOptions.set(data.renderOptions);
    // The set of all options can pass over a zero of the other sign, so this float is written
    // again bit for bit.
    setBitExact(renderOptions.getDopplerValue(), data.renderOptions.doppler);
    return gesture;
}

} // namespace tk::qel::core
