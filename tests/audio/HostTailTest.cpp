#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>

#include "audio/HostTail.h"
#include "core/model/gesture/Gesture.h"
#include "core/model/room/Room.h"
#include "support/platform/FakeJsonSerializer.h"

namespace tk::qel::audio {
namespace {

constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
constexpr float kInfinity = std::numeric_limits<float>::infinity();
// The engine's first room (10 x 3 x 10 m): its tail starts 12 + 20 · 300 /
// 320 ms after the sound, after the player's 5 ms release.
constexpr double kDefaultRoomStart = 0.005 + 0.03075;

TEST(HostTail, TheReverbRingsTheRT60ShareOfItsNinetySixDecibelsThatTheSendReaches) {
    struct Case {
        float rt60;
        float sendDb;
        double tail;
    };
    const Case cases[] = {
        {1.5f, 0.0f, kDefaultRoomStart + 2.4},          // the whole response: 1.6 RT60
        {1.5f, -6.0f, kDefaultRoomStart + 1.5 * 1.5},   // 90 of its 96 dB
        {10.0f, -36.0f, kDefaultRoomStart + 10.0},      // 60 dB
        {1.5f, 6.0f, kDefaultRoomStart + 2.4},          // no longer than the response
        {1.5f, -95.0f, kDefaultRoomStart + 1.5 / 60.0}, // the last decibel
        {1.5f, -96.0f, 0.0},                            // the send knob's low end: off
        {1.5f, -100.0f, 0.0},
        {1.5f, -kInfinity, 0.0},
        {1.5f, kNaN, 0.0},
        {0.0f, 0.0f, 0.0}, // no reverb
        {-1.0f, 0.0f, 0.0},
        {kNaN, 0.0f, 0.0},
        {kInfinity, 0.0f, kMaxHostTailSeconds},
        {1e9f, 0.0f, kMaxHostTailSeconds},
    };
    for (const Case& c : cases)
        EXPECT_NEAR(reverbTailSeconds(c.rt60, 10.0f, 3.0f, 10.0f, c.sendDb), c.tail, 1e-6)
            << "RT60 " << c.rt60 << " s, send " << c.sendDb << " dB";
}

TEST(HostTail, ABiggerRoomStartsItsTailLater) {
    const double small = reverbTailSeconds(1.0f, 3.0f, 3.0f, 3.0f, 0.0f);
    const double large = reverbTailSeconds(1.0f, 30.0f, 30.0f, 30.0f, 0.0f);
    // Onsets 12 + 20 · V / S ms: 22 ms and 112 ms.
    EXPECT_NEAR(large - small, 0.090, 1e-6);
    // Sides that are no size at all count as a centimetre, not as nothing.
    EXPECT_TRUE(std::isfinite(reverbTailSeconds(1.0f, kNaN, 0.0f, -5.0f, 0.0f)));
}

class RoomTail : public ::testing::Test {
protected:
    core::Gesture& addGesture(int key, float sendDb, const char* sound = "sound.wav") {
        room.addGesture("gesture", key);
        core::Gesture& gesture = room.getGesture(room.getNumGesture() - 1);
        gesture.getSoundfileValue().set(sound);
        gesture.getMixer().getSendValue().set(sendDb);
        return gesture;
    }

    core::Room room{std::make_unique<qel::test::FakeJsonSerializer>()};
};

TEST_F(RoomTail, ARoomWithoutGesturesHasNoTail) {
    EXPECT_EQ(hostTailSeconds(room), 0.0);
}

TEST_F(RoomTail, TheLoudestSendOfAGestureWithASoundSetsTheTail) {
    addGesture(60, -40.0f);
    addGesture(61, -6.0f);
    addGesture(62, 0.0f, ""); // no sound: sends nothing
    room.getRT60Value().set(1.5f);
    room.getWidthValue().set(10.0f);
    room.getHeightValue().set(3.0f);
    room.getDepthValue().set(10.0f);
    EXPECT_NEAR(hostTailSeconds(room), kDefaultRoomStart + 1.5 * 1.5, 1e-6);
    room.getRT60Value().set(3.0f);
    room.getHeightValue().set(30.0f);
    EXPECT_NEAR(hostTailSeconds(room), reverbTailSeconds(3.0f, 10.0f, 30.0f, 10.0f, -6.0f), 1e-9);
}

TEST_F(RoomTail, EverySendOffMeansNoTail) {
    addGesture(60, -96.0f);
    core::Gesture& loud = addGesture(61, -12.0f);
    EXPECT_GT(hostTailSeconds(room), 1.0);
    loud.getMixer().getSendValue().set(-96.0f);
    EXPECT_EQ(hostTailSeconds(room), 0.0);
}

} // namespace
} // namespace tk::qel::audio
