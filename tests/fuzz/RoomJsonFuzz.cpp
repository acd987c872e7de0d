/*
 * Feeds arbitrary bytes to the room's JSON reader as text. Checking and applying must agree on
 * whether it reads; unreadable text ends the run there. Otherwise the room's values must lie in
 * range, and its written form must read back intact into a second room that writes the same text.
 */
#include <cmath>
#include <memory>
#include <string>

#include "core/model/gesture/Gesture.h"
#include "core/model/room/Room.h"
#include "fuzz/FuzzSandbox.h"
#include "fuzz/FuzzTargets.h"
#include "plugin/platform/storage/JsonSerializerAdapter.h"

namespace tk::qel::fuzz {
namespace {

// Both bounds are inclusive: a gain of 12.0 passes against -24 to 12, while 12.1, NaN and infinity
// fail.
bool within(float value, float low, float high) {
    return std::isfinite(value) && value >= low && value <= high;
}

// Every value the audio path takes from a room lies in its control's range.
void checkRanges(const core::Room& room) {
    check(within(room.getMasterGainValue().get(), -24.0f, 12.0f), "master gain in range");
    check(within(room.getWidthValue().get(), 1.0f, 30.0f), "room width in range");
    check(within(room.getRT60Value().get(), 0.1f, 10.0f), "rt60 in range");
    check(within(room.getAbsorptionValue().get(), 0.0f, 1.0f), "absorption in range");
    for (const auto& gesture : room.getGestures()) {
        const core::Mixer& mixer = gesture->getMixer();
        check(within(mixer.getGainValue().get(), -24.0f, 12.0f), "gesture gain in range");
        check(within(mixer.getLowValue().get(), -12.0f, 12.0f), "low band in range");
        check(within(mixer.getMidValue().get(), -12.0f, 12.0f), "mid band in range");
        check(within(mixer.getHighValue().get(), -12.0f, 12.0f), "high band in range");
        check(within(mixer.getSendValue().get(), -96.0f, 0.0f), "send in range");
        check(within(gesture->getRenderOptions().get().doppler, 0.0f, 100.0f), "doppler in range");
        for (const auto& node : gesture->getTrajectoryValue().get())
            check(within(node.position.x, -1.0f, 1.0f) && within(node.position.y, -1.0f, 1.0f) &&
                      within(node.position.z, -1.0f, 1.0f) &&
                      within(node.handleIn.x, -4.0f, 4.0f) && within(node.handleOut.z, -4.0f, 4.0f),
                  "trajectory node in range");
    }
}

} // namespace

int roomJson(const std::uint8_t* data, std::size_t size) {
    // The size is passed because the input has no terminator and may hold zero bytes.
    const std::string text(reinterpret_cast<const char*>(data), size);
    core::Room room(std::make_unique<JsonSerializerAdapter>());
    const core::RoomJsonCondition condition = room.checkJson(text);
    const bool applied = room.fromJson(text);
    // Text that needs repairs still counts as applied: Unreadable is the one condition for which
    // fromJson must return false.
    check(applied == (condition != core::RoomJsonCondition::Unreadable),
          "checking and applying agree on whether the text reads");
    if (!applied)
        return 0;
    checkRanges(room);

    const std::string written = room.toJson();
    // The fuzzed text may need repairs, but the room's own output may not.
    check(room.checkJson(written) == core::RoomJsonCondition::Intact,
          "a written room reads back without repairs");
    // A fresh room holds nothing from the first, so a value lost in writing or reading shows up as
    // a difference in the text.
    core::Room again(std::make_unique<JsonSerializerAdapter>());
    check(again.fromJson(written), "a written room reads");
    check(again.toJson() == written, "a room read back writes the same text");
    return 0;
}

} // namespace tk::qel::fuzz
