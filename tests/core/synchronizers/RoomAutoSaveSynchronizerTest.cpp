#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "core/factory/ISynchronizerFactory.h"
#include "core/model/gesture/Gesture.h"
#include "core/model/room/Room.h"
#include "core/platform/IDragState.h"
#include "core/storage/IRoomSaver.h"
#include "core/synchronizers/RoomAutoSaveSynchronizer.h"
#include "core/values/ISynchronizer.h"
#include "support/TestSeed.h"
#include "support/platform/FakeClock.h"
#include "support/platform/FakeJsonSerializer.h"

namespace tk::qel::core {
namespace {

using std::chrono::milliseconds;
using namespace std::chrono_literals;

constexpr milliseconds kQuiet = RoomAutoSaveSynchronizer::kQuietDelay;
constexpr milliseconds kRetry = RoomAutoSaveSynchronizer::kRetryDelay;
// What the autosave promises: an edit is on disk within about a second of
// being made, or of the release of a held mouse button.
constexpr milliseconds kBound = 1000ms;

// Records when each save came; a save that succeeds leaves the room as on
// disk, as a real saver does.
struct RecordingSaver : IRoomSaver {
    explicit RecordingSaver(Room& room, const test::FakeClock::State& time)
        : room_(room)
        , time_(time) {}
    bool save() override {
        times.push_back(time_.elapsed);
        if (succeeds)
            room_.markSaved(room_.getRevision());
        return succeeds;
    }
    std::size_t saves() const { return times.size(); }

    std::vector<milliseconds> times;
    bool succeeds = true;

private:
    Room& room_;
    const test::FakeClock::State& time_;
};

struct FakeDrag : IDragState {
    explicit FakeDrag(const bool& dragging)
        : dragging_(dragging) {}
    bool isDragInProgress() const override { return dragging_; }
    const bool& dragging_;
};

// The open room written after its edits: a saver that records, a clock the
// test runs and a mouse button the test holds.
class RoomAutoSaveTest : public ::testing::Test {
protected:
    RoomAutoSaveTest() {
        room.getUuidValue().set("0b4e0a3c-4d4a-4f0e-8a55-1f2e3d4c5b6a");
        room.addGesture("first", 60);
        room.markSaved(room.getRevision());
        auto clock = std::make_unique<test::FakeClock>();
        time = clock->state();
        saver = std::make_unique<RecordingSaver>(room, *time);
        synchronizer = synchronizerFactory().createRoomAutoSaveSynchronizer(
            *saver, room, std::move(clock), std::make_unique<FakeDrag>(dragging));
    }
    ~RoomAutoSaveTest() override { synchronizer.reset(); }

    // Runs the clock for `duration`, tick by tick.
    void run(milliseconds duration) {
        const milliseconds end = time->elapsed + duration;
        while (time->elapsed < end)
            time->tick();
    }

    Room room{std::make_unique<test::FakeJsonSerializer>()};
    bool dragging = false;
    std::shared_ptr<test::FakeClock::State> time;
    std::unique_ptr<RecordingSaver> saver;
    std::unique_ptr<ISynchronizer> synchronizer;
};

// Every kind of edit reaches the disk: one save, after the edits pause.
TEST_F(RoomAutoSaveTest, EveryEditOfTheRoomOrAGestureIsSavedOnceAfterAPause) {
    const std::vector<std::pair<const char*, std::function<void(Room&)>>> edits = {
        {"room name", [](Room& r) { r.getNameValue().set("Renamed"); }},
        {"room size", [](Room& r) { r.getWidthValue().set(7.5f); }},
        {"gesture added", [](Room& r) { r.addGesture("another", 61); }},
        {"gesture removed", [](Room& r) { r.removeGesture(r.getNumGesture() - 1); }},
        {"gesture key", [](Room& r) { r.getGesture(0).getKeyValue().set(70); }},
        {"gesture gain", [](Room& r) { r.getGesture(0).getMixer().getGainValue().set(-6.0f); }},
        {"sample added",
         [](Room& r) {
             r.addSample({"a.wav", 48000.0f, "s.wav", 1});
         }},
        {"sample removed", [](Room& r) { r.removeSample("s.wav"); }},
        {"render option",
         [](Room& r) { r.getGesture(0).getRenderOptions().getDirectValue().set(false); }},
        {"motion",
         [](Room& r) {
             r.getGesture(0).getMotionValue().set({MotionNode{0.0f, 0.3f}});
         }},
    };
    for (const auto& [label, edit] : edits) {
        SCOPED_TRACE(label);
        const std::size_t before = saver->saves();
        EXPECT_FALSE(time->listenersNeedTicks()) << "an idle autosave lets its clock sleep";
        const int wakes = time->wakes;
        edit(room);
        EXPECT_GT(time->wakes, wakes) << "an edit wakes a sleeping clock";
        EXPECT_TRUE(time->listenersNeedTicks()) << "an edit keeps the clock awake";
        run(kQuiet - 2 * test::FakeClock::kPeriod);
        EXPECT_EQ(saver->saves(), before);
        run(3 * test::FakeClock::kPeriod);
        EXPECT_EQ(saver->saves(), before + 1);
        EXPECT_FALSE(time->listenersNeedTicks());
        run(10 * kQuiet);
        EXPECT_EQ(saver->saves(), before + 1);
    }
}

// A mouse wheel turning a knob: edits 80 to 464 ms apart for ten seconds,
// never a pause long enough to wait for. Each must be on disk within the
// bound of its making, while the stream goes on.
TEST_F(RoomAutoSaveTest, ASteadyStreamOfEditsIsSavedWhileItGoesOn) {
    const std::uint32_t seed = test::testSeed(42);
    SCOPED_TRACE("seed " + std::to_string(seed));
    std::mt19937 random(seed);
    std::uniform_int_distribution<int> gap(80, 464);
    std::vector<milliseconds> edits;
    float level = 0.0f;
    while (time->elapsed < 10s) {
        level -= 0.5f;
        room.getGesture(0).getMixer().getSendValue().set(level);
        edits.push_back(time->elapsed);
        run(milliseconds(gap(random)));
    }
    run(2 * kBound);
    for (const milliseconds edit : edits) {
        const bool saved =
            std::any_of(saver->times.begin(), saver->times.end(),
                        [edit](milliseconds save) { return save > edit && save <= edit + kBound; });
        EXPECT_TRUE(saved) << "the edit at " << edit.count() << " ms waited longer than "
                           << kBound.count() << " ms";
    }
}

// A drag: nothing is written while the button is held, however long; the
// edits reach the disk within the bound of the release.
TEST_F(RoomAutoSaveTest, EditsOfAHeldButtonAreSavedSoonAfterItsRelease) {
    dragging = true;
    for (int i = 0; i < 60; ++i) {
        room.getGesture(0).getMotionValue().set({MotionNode{0.0f, 0.01f * static_cast<float>(i)}});
        run(50ms);
    }
    EXPECT_EQ(saver->saves(), 0u) << "never while a mouse button is held";
    dragging = false;
    const milliseconds release = time->elapsed;
    run(kBound);
    ASSERT_EQ(saver->saves(), 1u);
    EXPECT_LE(saver->times[0] - release, kBound);

    // A short drag at once after an edit: the pause after the release counts.
    room.getNameValue().set("before");
    dragging = true;
    room.getNameValue().set("during");
    run(100ms);
    dragging = false;
    const milliseconds secondRelease = time->elapsed;
    run(kBound);
    ASSERT_EQ(saver->saves(), 2u);
    EXPECT_LE(saver->times[1] - secondRelease, kBound);
}

// The clock's ticks may come late while the message thread is busy: the
// delays are measured in time, not in ticks.
TEST_F(RoomAutoSaveTest, LateTicksDoNotStretchTheDelay) {
    room.getNameValue().set("edited");
    time->tick();
    time->advance(2s);
    time->tick();
    EXPECT_EQ(saver->saves(), 1u);
}

// Without an edit nothing is written: neither an idle room nor one whose
// disk copy was written by another path (a host's state call).
TEST_F(RoomAutoSaveTest, NothingIsWrittenWithoutAnEditOrAfterAnotherWrite) {
    run(10s);
    EXPECT_EQ(saver->saves(), 0u);

    room.getNameValue().set("saved elsewhere");
    time->tick();
    room.markSaved(room.getRevision());
    run(10s);
    EXPECT_EQ(saver->saves(), 0u);
}

// Opening another room (its values arrive, then its identifier) saves
// nothing: the room just opened is the one on disk.
TEST_F(RoomAutoSaveTest, OpeningAnotherRoomDropsThePendingSave) {
    room.getNameValue().set("Loaded");
    room.addGesture("loaded", 62);
    room.getUuidValue().set("6d2f9a70-2c1b-4e3a-9f8e-7a6b5c4d3e2f");
    run(10 * kQuiet);
    EXPECT_EQ(saver->saves(), 0u);
}

TEST_F(RoomAutoSaveTest, AFailedSaveIsTriedAgainUntilOneWrites) {
    saver->succeeds = false;
    room.getNameValue().set("x");
    run(kQuiet + 3 * test::FakeClock::kPeriod);
    EXPECT_EQ(saver->saves(), 1u);
    run(kRetry - 3 * test::FakeClock::kPeriod);
    EXPECT_EQ(saver->saves(), 1u);
    EXPECT_TRUE(time->listenersNeedTicks()) << "the clock ticks on for the next try";
    saver->succeeds = true;
    run(4 * test::FakeClock::kPeriod);
    EXPECT_EQ(saver->saves(), 2u);
    run(3 * kRetry);
    EXPECT_EQ(saver->saves(), 2u);
}

// A room without an identifier is no room on disk: its edits are dropped.
TEST_F(RoomAutoSaveTest, EditsOfNoRoomAreNotSaved) {
    room.getUuidValue().set(std::nullopt);
    room.getNameValue().set("nowhere");
    run(10 * kQuiet);
    EXPECT_EQ(saver->saves(), 0u);
}

// A removed gesture is not followed any more (it may be destroyed), and a
// destroyed synchronizer follows nothing.
TEST_F(RoomAutoSaveTest, RemovedGesturesAndADestroyedSynchronizerFollowNothing) {
    room.addGesture("second", 61);
    run(2 * kQuiet);
    const std::size_t saves = saver->saves();
    room.removeGesture(1);
    run(2 * kQuiet);
    EXPECT_EQ(saver->saves(), saves + 1);

    synchronizer.reset();
    EXPECT_EQ(time->listenerCount(), 0u);
    room.getNameValue().set("after");
    room.getGesture(0).getNameValue().set("after");
    run(10 * kQuiet);
    EXPECT_EQ(saver->saves(), saves + 1);
}

} // namespace
} // namespace tk::qel::core
