#include "core/model/gesture/GestureMapper.h"

#include "core/model/gesture/Gesture.h"
#include "core/model/gesture/GestureSettings.h"

#include <bit>
#include <cstdint>
#include <limits>

namespace tk::qel::core {

namespace {

// Bit-for-bit identity, which unlike == tells -0 from +0.
bool sameBits(float a, float b) {
    return std::bit_cast<std::uint32_t>(a) == std::bit_cast<std::uint32_t>(b);
}

bool sameBits(const TrajectoryPoint& a, const TrajectoryPoint& b) {
    return sameBits(a.x, b.x) && sameBits(a.y, b.y) && sameBits(a.z, b.z);
}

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
    if (value.get() == target && !sameBits(value.get(), target))
        value.set(placeholder);
    value.set(target);
}

// What the record holds goes into the new gesture: numbers bit for bit, a
// curve only when the record has one (an empty curve keeps the initial one),
// anything else as it is.
void setFromRecord(IValue<float>& value, float target) {
    setBitExact(value, target, std::numeric_limits<float>::quiet_NaN());
}

template <typename Node>
void setFromRecord(IValue<std::vector<Node>>& value, const std::vector<Node>& target) {
    if (!target.empty())
        setBitExact(value, target, std::vector<Node>());
}

template <typename T>
void setFromRecord(IValue<T>& value, const T& target) {
    value.set(target);
}

} // namespace

GestureData GestureMapper::toData(const Gesture& gesture) const {
    GestureData data;
    forEachSetting(kGestureSettings, [&gesture, &data](const auto& setting) {
        setting.slotOf(data) = setting.valueOf(gesture).get();
    });
    return data;
}

std::unique_ptr<Gesture> GestureMapper::fromData(const GestureData& data) const {
    auto gesture = std::make_unique<Gesture>(data.name, data.key);
    forEachSetting(kGestureSettings, [&gesture, &data](const auto& setting) {
        setFromRecord(setting.valueOf(*gesture), setting.slotOf(data));
    });
    return gesture;
}

} // namespace tk::qel::core
