#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/factory/ISynchronizerFactory.h"
#include "core/model/Gesture.h"
#include "core/model/Room.h"
#include "core/platform/IDragState.h"
#include "core/storage/IRoomSaver.h"
#include "core/synchronizers/RoomAutoSaveSynchronizer.h"
#include "core/values/ISynchronizer.h"
#include "support/platform/FakeClock.h"
#include "support/platform/FakeJsonSerializer.h"

namespace tk::qel::core {
namespace {

constexpr int kDelay = RoomAutoSaveSynchronizer::kSaveDelayTicks;
constexpr int kRetry = RoomAutoSaveSynchronizer::kRetryDelayTicks;

struct RecordingSaver : IRoomSaver {
    bool save() override {
        ++saves;
        return succeeds;
    }
    int saves = 0;
    bool succeeds = true;
};

struct FakeDrag : IDragState {
    explicit FakeDrag(const bool& dragging)
        : dragging_(dragging) {}
    bool isDragInProgress() const override { return dragging_; }
    const bool& dragging_;
};

// The open room written shortly after each change: a saver that counts, a
// clock the test ticks and a drag the test holds.
class RoomAutoSaveTest : public ::testing::Test {
protected:
    RoomAutoSaveTest() {
        room.getUuidValue().set("0b4e0a3c-4d4a-4f0e-8a55-1f2e3d4c5b6a");
        room.addGesture("first", 60);
        auto clock = std::make_unique<test::FakeClock>();
        ticks = clock->state();
        synchronizer = synchronizerFactory().createRoomAutoSaveSynchronizer(
            saver, room, std::move(clock), std::make_unique<FakeDrag>(dragging));
    }
    ~RoomAutoSaveTest() override { synchronizer.reset(); }

    void tick(int count) {
        for (int i = 0; i < count; ++i)
            ticks->tick();
    }

    Room room{std::make_unique<test::FakeJsonSerializer>()};
    RecordingSaver saver;
    bool dragging = false;
    std::shared_ptr<test::FakeClock::State> ticks;
    std::unique_ptr<ISynchronizer> synchronizer;
};

// Every kind of value room.json holds starts the delay and wakes the clock,
// which ticks until the save, which comes once, on the delay's last tick.
TEST_F(RoomAutoSaveTest, EveryEditOfTheRoomOrAGestureIsSavedOnceAfterTheDelay) {
    const std::vector<std::pair<const char*, std::function<void(Room&)>>> edits = {
        {"room name", [](Room& r) { r.getNameValue().set("Renamed"); }},
        {"room size", [](Room& r) { r.getWidthValue().set(7.5f); }},
        {"master gain", [](Room& r) { r.getMasterGainValue().set(-3.0f); }},
        {"gesture added", [](Room& r) { r.addGesture("another", 61); }},
        {"gesture removed", [](Room& r) { r.removeGesture(r.getNumGesture() - 1); }},
        {"gesture name", [](Room& r) { r.getGesture(0).getNameValue().set("renamed"); }},
        {"gesture key", [](Room& r) { r.getGesture(0).getKeyValue().set(70); }},
        {"gesture sound", [](Room& r) { r.getGesture(0).getSoundfileValue().set("s.wav"); }},
        {"gesture colour", [](Room& r) { r.getGesture(0).getColorValue().set("ff112233"); }},
        {"gesture gain", [](Room& r) { r.getGesture(0).getMixer().getGainValue().set(-6.0f); }},
        {"trim", [](Room& r) { r.getGesture(0).getSegment().getTrimStartValue().set(0.25f); }},
        {"fade", [](Room& r) { r.getGesture(0).getSegment().getFadeOutValue().set(0.1f); }},
        {"render option",
         [](Room& r) { r.getGesture(0).getRenderOptions().getDirectValue().set(false); }},
        {"doppler",
         [](Room& r) { r.getGesture(0).getRenderOptions().getDopplerValue().set(5.0f); }},
        {"trajectory",
         [](Room& r) {
             const TrajectoryPoint at{0.1f, 0.2f, 0.3f};
             r.getGesture(0).getTrajectoryValue().set({TrajectoryNode{at, at, at, false, false}});
         }},
        {"motion",
         [](Room& r) {
             r.getGesture(0).getMotionValue().set({MotionNode{0.0f, 0.3f}});
         }},
        {"width",
         [](Room& r) {
             r.getGesture(0).getStereoWidthValue().set({WidthNode{0.0f, 42.0f}});
         }},
    };
    for (const auto& [label, edit] : edits) {
        SCOPED_TRACE(label);
        const int before = saver.saves;
        const int wakes = ticks->wakes;
        EXPECT_FALSE(ticks->listenersNeedTicks());
        edit(room);
        EXPECT_GT(ticks->wakes, wakes);
        tick(kDelay - 1);
        EXPECT_EQ(saver.saves, before);
        EXPECT_TRUE(ticks->listenersNeedTicks());
        tick(1);
        EXPECT_EQ(saver.saves, before + 1);
        EXPECT_FALSE(ticks->listenersNeedTicks());
        tick(3 * kDelay);
        EXPECT_EQ(saver.saves, before + 1);
    }
}

TEST_F(RoomAutoSaveTest, EachEditStartsTheDelayAgainAndADragHoldsTheSave) {
    room.getNameValue().set("a");
    tick(kDelay - 1);
    room.getNameValue().set("b");
    tick(kDelay - 1);
    EXPECT_EQ(saver.saves, 0);

    dragging = true;
    tick(10 * kDelay);
    EXPECT_EQ(saver.saves, 0) << "never while a drag is in progress";
    dragging = false;
    tick(1);
    EXPECT_EQ(saver.saves, 1);
}

// Opening another room (its values arrive, then its identifier) saves
// nothing: the room just opened is the one on disk.
TEST_F(RoomAutoSaveTest, OpeningAnotherRoomDropsThePendingSave) {
    room.getNameValue().set("Loaded");
    room.addGesture("loaded", 62);
    room.getUuidValue().set("6d2f9a70-2c1b-4e3a-9f8e-7a6b5c4d3e2f");
    tick(3 * kDelay);
    EXPECT_EQ(saver.saves, 0);
}

TEST_F(RoomAutoSaveTest, AFailedSaveIsTriedAgainUntilOneWrites) {
    saver.succeeds = false;
    room.getNameValue().set("x");
    tick(kDelay);
    EXPECT_EQ(saver.saves, 1);
    tick(kRetry - 1);
    EXPECT_EQ(saver.saves, 1);
    EXPECT_TRUE(ticks->listenersNeedTicks()) << "the clock ticks on for the next try";
    saver.succeeds = true;
    tick(1);
    EXPECT_EQ(saver.saves, 2);
    tick(3 * kRetry);
    EXPECT_EQ(saver.saves, 2);
}

// A removed gesture is not followed any more (it may be destroyed), and a
// destroyed synchronizer follows nothing.
TEST_F(RoomAutoSaveTest, RemovedGesturesAndADestroyedSynchronizerFollowNothing) {
    room.addGesture("second", 61);
    tick(kDelay);
    const int saves = saver.saves;
    room.removeGesture(1);
    tick(kDelay);
    EXPECT_EQ(saver.saves, saves + 1);

    synchronizer.reset();
    EXPECT_EQ(ticks->listenerCount(), 0u);
    room.getNameValue().set("after");
    room.getGesture(0).getNameValue().set("after");
    tick(3 * kDelay);
    EXPECT_EQ(saver.saves, saves + 1);
}

} // namespace
} // namespace tk::qel::core
