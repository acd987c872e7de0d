/*
 * Drives the room-level synchronizers against fakes and checks what reaches the engine, the lock
 * registry and the loader. The first group pushes room values straight into a recording engine. In
 * the second, setting a room's identifier makes the claim synchronizer try the lock and write the
 * in-use flag, and the mute synchronizer carries that flag to the engine. Setting a value takes
 * effect before set() returns, so most tests set and then look at once; retries of a claim need
 * clock ticks as well. Instances compete for a room through one shared registry, so the order in
 * which they set their identifiers decides who holds it.
 */
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/engine/IGain.h"
#include "core/engine/IOutputMute.h"
#include "core/engine/IReverbAcoustics.h"
#include "core/engine/IReverbDimensions.h"
#include "core/factory/ISynchronizerFactory.h"
#include "core/factory/IValueFactory.h"
#include "core/model/app/AppState.h"
#include "core/model/room/Room.h"
#include "core/storage/IRoomLoader.h"
#include "core/synchronizers/RoomClaimSynchronizer.h"
#include "core/values/ISynchronizer.h"
#include "support/platform/FakeClock.h"
#include "support/platform/FakeJsonSerializer.h"
#include "support/platform/FakeRoomLock.h"

namespace tk::qel::core {
namespace {

using test::FakeRoomLock;
using test::FakeRoomLockRegistry;

// The engine's room-level setters, recording every call in order.
class RecordingEngine : public IReverbDimensions,
                        public IReverbAcoustics,
                        public IGain,
                        public IOutputMute {
public:
    struct Setting {
        std::string name;
        float value;
        // Compares the floats exactly, which suits values passed on unchanged; the converted gain
        // is checked with a tolerance instead.
        bool operator==(const Setting&) const = default;
    };

    // All the setters append to the same log, so a test sees the order of calls across the four
    // interfaces and can compare it whole.
    void setWidth(float metres) override { log.push_back({"width", metres}); }
    void setHeight(float metres) override { log.push_back({"height", metres}); }
    void setDepth(float metres) override { log.push_back({"depth", metres}); }
    void setAbsorption(float value) override { log.push_back({"absorption", value}); }
    void setHFDamping(float value) override { log.push_back({"damping", value}); }
    void setScattering(float value) override { log.push_back({"scattering", value}); }
    void setRT60(float seconds) override { log.push_back({"rt60", seconds}); }
    void setGain(float gain) override { log.push_back({"gain", gain}); }
    // Stored as 1 or 0 to fit the float log; ClaimingInstance::muted() relies on this coding.
    void setMuted(bool muted) override { log.push_back({"muted", muted ? 1.0f : 0.0f}); }

    std::vector<Setting> log;
};

using Log = std::vector<RecordingEngine::Setting>;

// The tests keep their synchronizers in locals, which go before the room and the engine that those
// synchronizers refer to.
class RoomValueSynchronizersTest : public testing::Test {
protected:
    Room room{std::make_unique<test::FakeJsonSerializer>()};
    RecordingEngine engine;
    const ISynchronizerFactory& factory = synchronizerFactory();
};

// The three values set before construction leave no entry of their own. Construction pushes 6, 3,
// 5, and the change of depth alone pushes all three again as 6, 3, 7, hence six entries.
TEST_F(RoomValueSynchronizersTest, TheReverbSizeIsPushedWholeAtConstructionAndOnEveryChange) {
    room.getWidthValue().set(6.0f);
    room.getHeightValue().set(3.0f);
    room.getDepthValue().set(5.0f);
    // The result has to stay in a named local: a discarded one would be destroyed at once and
    // would miss the change below.
    const auto synchronizer = factory.createReverbDimensionsSynchronizer(
        room.getWidthValue(), room.getHeightValue(), room.getDepthValue(), engine);
    room.getDepthValue().set(7.0f);
    EXPECT_EQ(
        engine.log,
        (Log{
            {"width", 6}, {"height", 3}, {"depth", 5}, {"width", 6}, {"height", 3}, {"depth", 7}}));
}

TEST_F(RoomValueSynchronizersTest, TheAcousticsArePushedInOrderAsTheyAre) {
    const auto synchronizer = factory.createReverbAcousticsSynchronizer(
        room.getAbsorptionValue(), room.getHFDampingValue(), room.getScatteringValue(),
        room.getRT60Value(), engine);
    // Drops the entries pushed at construction, so that what remains comes from the one change of
    // RT60.
    engine.log.clear();
    room.getRT60Value().set(0.3f);
    // The three untouched values are read back from the room, so the test does not depend on its
    // defaults.
    EXPECT_EQ(engine.log, (Log{{"absorption", room.getAbsorptionValue().get()},
                               {"damping", room.getHFDampingValue().get()},
                               {"scattering", room.getScatteringValue().get()},
                               {"rt60", 0.3f}}));
}

// The value is in decibels and the factor is 10^(dB/20): the initial 0 dB gives 1.0 at
// construction, and -6 dB gives 10^(-0.3), about 0.501187.
TEST_F(RoomValueSynchronizersTest, TheMasterGainIsPushedAsALinearFactor) {
    const auto synchronizer =
        factory.createMasterGainSynchronizer(room.getMasterGainValue(), engine);
    room.getMasterGainValue().set(-6.0f);
    // An assertion rather than an expectation, because the lines below index the log and must not
    // run on a shorter one.
    ASSERT_EQ(engine.log.size(), 2u);
    EXPECT_EQ(engine.log[0].value, 1.0f);
    EXPECT_NEAR(engine.log[1].value, 0.501187f, 1e-6f);
}

// The single entry left is the push at construction. Setting 0 dB repeats the value already there,
// and the -3 dB comes after the synchronizer is gone.
TEST_F(RoomValueSynchronizersTest, NothingIsPushedAfterDestructionNorForAnUnchangedValue) {
    auto synchronizer = factory.createMasterGainSynchronizer(room.getMasterGainValue(), engine);
    room.getMasterGainValue().set(0.0f);
    synchronizer.reset();
    room.getMasterGainValue().set(-3.0f);
    EXPECT_EQ(engine.log.size(), 1u);
}

// One plug-in instance as far as the room claim goes: its room, its editor
// state, the claim and the mute, over a lock registry shared by every
// instance of the test.
struct ClaimingInstance {
    explicit ClaimingInstance(const std::shared_ptr<FakeRoomLockRegistry>& registry) {
        auto lock = std::make_unique<FakeRoomLock>(registry);
        // Taken before the lock is moved into the synchronizer; the shared state stays readable
        // afterwards.
        lockState = lock->state();
        claim = synchronizerFactory().createRoomClaimSynchronizer(
            std::move(lock), room.getUuidValue(), appState.getRoomInUseValue());
        mute = synchronizerFactory().createRoomInUseMuteSynchronizer(appState.getRoomInUseValue(),
                                                                     engine);
    }
    ~ClaimingInstance() {
        // The mute goes first, so it no longer follows the flag while the claim is being torn
        // down.
        mute.reset();
        claim.reset();
    }

    bool roomInUse() { return appState.getRoomInUseValue().get(); }
    // Looks at the last entry without checking its name, which holds because the mute is the sole
    // synchronizer attached to this engine. An empty log counts as not muted.
    bool muted() const { return !engine.log.empty() && engine.log.back().value == 1.0f; }

    AppState appState{valueFactory()};
    Room room{std::make_unique<test::FakeJsonSerializer>()};
    RecordingEngine engine;
    std::shared_ptr<FakeRoomLock::State> lockState;
    std::unique_ptr<ISynchronizer> claim;
    std::unique_ptr<ISynchronizer> mute;
};

const std::string roomA = "0b4e0a3c-4d4a-4f0e-8a55-1f2e3d4c5b6a";
const std::string roomB = "6d2f9a70-2c1b-4e3a-9f8e-7a6b5c4d3e2f";

class RoomClaimTest : public testing::Test {
protected:
    // Made anew for each test, so a claim left by one test cannot refuse a room in another.
    std::shared_ptr<FakeRoomLockRegistry> registry = std::make_shared<FakeRoomLockRegistry>();
};

TEST_F(RoomClaimTest, ConstructionClaimsNothingAndTheMutePushesTheCurrentFlag) {
    ClaimingInstance instance(registry);
    EXPECT_TRUE(instance.lockState->acquired.empty());
    EXPECT_EQ(instance.engine.log, (Log{{"muted", 0.0f}}));
}

TEST_F(RoomClaimTest, ASecondInstanceOnTheSameRoomIsMutedAndTheFirstIsUnaffected) {
    auto first = std::make_unique<ClaimingInstance>(registry);
    ClaimingInstance second(registry);
    first->room.getUuidValue().set(roomA);
    second.room.getUuidValue().set(roomA);
    EXPECT_FALSE(first->roomInUse());
    EXPECT_FALSE(first->muted());
    EXPECT_TRUE(second.roomInUse());
    EXPECT_TRUE(second.muted());

    // The refused claim is not retried when the holder goes away...
    first.reset();
    EXPECT_TRUE(second.roomInUse());
    // ...only when the identifier changes.
    second.room.getUuidValue().set(std::nullopt);
    // Clearing the identifier also clears the flag, and the mute follows. This detour makes the
    // next set of the same room a real change of identifier, which is what triggers a new claim.
    EXPECT_FALSE(second.muted());
    second.room.getUuidValue().set(roomA);
    EXPECT_FALSE(second.roomInUse());
    EXPECT_EQ(second.lockState->held, roomA);
}

// The loader of a taking-over instance: records what it is asked to load,
// and whether the room was still flagged in use at that moment.
class RecordingLoader : public IRoomLoader {
public:
    explicit RecordingLoader(const IValue<bool>& roomInUse)
        : roomInUse_(roomInUse) {}
    void load(const std::string& uuid) override {
        loads.push_back(uuid);
        // Sampled inside the call, since the order matters: the flag must be cleared before the
        // load, and a look after the tick could not tell.
        inUseWhileLoading.push_back(roomInUse_.get());
    }
    std::vector<std::string> loads;
    std::vector<bool> inUseWhileLoading;

private:
    const IValue<bool>& roomInUse_;
};

// With a clock, the instance that was refused takes the room over on the
// first tick after the holder let it go, clears the flag (unmuting) and
// reads the room's room.json again; while the room is held it only retries.
// The refusal wakes the clock, which ticks only until the claim holds.
TEST_F(RoomClaimTest, WithAClockARefusedInstanceTakesTheRoomOverOnceItIsFree) {
    // Held by pointer so that the test can destroy the holder midway and thereby release its lock.
    auto first = std::make_unique<ClaimingInstance>(registry);
    ClaimingInstance second(registry);
    RecordingLoader loader(second.appState.getRoomInUseValue());
    auto clock = std::make_unique<test::FakeClock>();
    const auto ticks = clock->state();
    auto lock = std::make_unique<FakeRoomLock>(registry);
    // Needed beside second.lockState, which still belongs to the lock of the claim replaced below.
    const auto lockState = lock->state();
    // Replaces the claim without a clock before any identifier is set, so the old one has nothing
    // to release. The mute needs no replacing, because it follows the flag and not the claim.
    second.claim = synchronizerFactory().createRoomClaimSynchronizer(
        std::move(lock), second.room.getUuidValue(), second.appState.getRoomInUseValue(),
        std::move(clock), loader);
    first->room.getUuidValue().set(roomA);
    EXPECT_FALSE(ticks->listenersNeedTicks()) << "nothing refused yet";
    second.room.getUuidValue().set(roomA);
    ASSERT_TRUE(second.roomInUse());
    EXPECT_EQ(ticks->wakes, 1);
    EXPECT_TRUE(ticks->listenersNeedTicks());
    // The holder is still there, so these retries are refused and must neither clear the flag nor
    // load.
    ticks->tick();
    ticks->tick();
    EXPECT_TRUE(second.roomInUse());
    EXPECT_TRUE(second.muted());
    EXPECT_TRUE(loader.loads.empty());

    first.reset();
    ticks->tick();
    EXPECT_FALSE(second.roomInUse());
    EXPECT_FALSE(second.muted());
    EXPECT_EQ(lockState->held, roomA);
    EXPECT_EQ(loader.loads, std::vector<std::string>{roomA});
    EXPECT_EQ(loader.inUseWhileLoading, std::vector<bool>{false});

    // Held now: later ticks change nothing, and none are needed.
    EXPECT_FALSE(ticks->listenersNeedTicks());
    ticks->tick();
    EXPECT_EQ(loader.loads.size(), 1u);
    second.claim.reset();
    EXPECT_EQ(ticks->listenerCount(), 0u);
}

// A lock that cannot be made at all is no other instance's claim: the room
// stays usable (not in use, not muted), the cause goes to the fault, and the
// claim is tried again about once a second until it holds.
TEST_F(RoomClaimTest, ALockThatCannotBeMadeIsAFaultWithItsCauseNotARoomInUse) {
    ClaimingInstance instance(registry);
    RecordingLoader loader(instance.appState.getRoomInUseValue());
    auto clock = std::make_unique<test::FakeClock>();
    const auto ticks = clock->state();
    auto lock = std::make_unique<FakeRoomLock>(registry);
    const auto lockState = lock->state();
    auto& fault = instance.appState.getRoomLockFaultValue();
    instance.claim = synchronizerFactory().createRoomClaimSynchronizer(
        std::move(lock), instance.room.getUuidValue(), instance.appState.getRoomInUseValue(),
        std::move(clock), loader, fault);
    // Set before the identifier, so that the very first attempt fails with a cause instead of
    // being refused by a holder.
    registry->failure = "the lock folder cannot be made (No space left on device)";

    instance.room.getUuidValue().set(roomA);
    EXPECT_FALSE(instance.roomInUse());
    EXPECT_FALSE(instance.muted());
    // Searches for the cause within the text, leaving the wording around it free.
    EXPECT_NE(fault.get().find("No space left on device"), std::string::npos) << fault.get();

    // Starts at 1 and so stops one tick short of the retry: with a value of 4 it would tick three
    // times, and the tick after the failure is cleared would be the fourth. The one attempt
    // counted below is the one made when the identifier was set.
    for (int tick = 1; tick < RoomClaimSynchronizer::kLockRetryTicks; ++tick)
        ticks->tick();
    EXPECT_EQ(lockState->acquired.size(), 1u) << "not retried before its time";
    EXPECT_TRUE(ticks->listenersNeedTicks()) << "the clock ticks on towards the next try";
    registry->failure.clear();
    ticks->tick();
    EXPECT_EQ(lockState->held, roomA);
    EXPECT_FALSE(ticks->listenersNeedTicks());
    EXPECT_EQ(fault.get(), "");
    EXPECT_FALSE(instance.roomInUse());
    EXPECT_TRUE(loader.loads.empty()) << "the room being edited is not read again";

    // Closing the room clears a fault that is still there.
    registry->failure = "no inode";
    instance.room.getUuidValue().set(roomB);
    EXPECT_NE(fault.get(), "");
    instance.room.getUuidValue().set(std::nullopt);
    EXPECT_EQ(fault.get(), "");
}

TEST_F(RoomClaimTest, SwitchingRoomsMovesTheClaimAndARefusedSwitchHoldsNeitherRoom) {
    ClaimingInstance instance(registry);
    instance.room.getUuidValue().set(roomA);
    instance.room.getUuidValue().set(roomB);
    // Comparing the whole set shows both that B was claimed and that A was let go.
    EXPECT_EQ(registry->claimed, std::set<std::string>{roomB});
    EXPECT_FALSE(instance.roomInUse());

    registry->claimed.insert(roomA); // another process holds A
    instance.room.getUuidValue().set(roomA);
    EXPECT_TRUE(instance.roomInUse());
    // The claim on B is given up even though A is refused, so the A left in the registry is the
    // one inserted by hand.
    EXPECT_EQ(instance.lockState->held, std::nullopt);
    EXPECT_EQ(registry->claimed, std::set<std::string>{roomA});
}

TEST_F(RoomClaimTest, ClosingTheRoomReleasesTheClaimAndDestructionReleasesItToo) {
    auto instance = std::make_unique<ClaimingInstance>(registry);
    instance->room.getUuidValue().set(roomA);
    instance->room.getUuidValue().set(std::nullopt);
    EXPECT_TRUE(registry->claimed.empty());
    EXPECT_FALSE(instance->roomInUse());

    // Claims a room again so that destruction has something to release; without it the last check
    // would pass on a registry that was already empty.
    instance->room.getUuidValue().set(roomB);
    instance.reset();
    EXPECT_TRUE(registry->claimed.empty());
}

} // namespace
} // namespace tk::qel::core
