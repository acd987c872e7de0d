#include <gtest/gtest.h>

#include <cstdint>
#include <deque>
#include <memory>
#include <vector>

#include "core/engine/ClipRetirement.h"
#include "core/engine/IClipRetirement.h"
#include "core/engine/IReleasedClipSource.h"
#include "core/factory/ISynchronizerFactory.h"
#include "core/model/AudioClip.h"
#include "support/core/Clips.h"
#include "support/platform/FakeClock.h"

namespace tk::qel::core {
namespace {

using test::FakeClock;

// The engine as the retirement sees it: reports queued by the test, a block
// counter and a processing flag.
class FakeReleasedClipSource : public IReleasedClipSource {
public:
    bool popReleased(const AudioClip*& out) override {
        if (released.empty())
            return false;
        out = released.front();
        released.pop_front();
        return true;
    }
    std::uint64_t getBlockCount() const override { return blockCount; }
    bool isProcessing() const override { return processing; }

    std::deque<const AudioClip*> released;
    std::uint64_t blockCount = 0;
    bool processing = false;
};

std::shared_ptr<const AudioClip> makeClip() {
    return test::sharedClipOf({{0.5f, -0.5f}});
}

class ClipRetirementTest : public testing::Test {
protected:
    ClipRetirementTest() {
        auto clock = std::make_unique<FakeClock>();
        clockState = clock->state();
        retirement = std::make_unique<ClipRetirement>(std::move(clock), source);
    }

    // Hands the clip to the retirement, keeping only a weak reference.
    std::weak_ptr<const AudioClip> retire(std::shared_ptr<const AudioClip> clip) {
        std::weak_ptr<const AudioClip> watch = clip;
        retirement->retire(std::move(clip));
        return watch;
    }

    void ticks(int count, bool withNewBlocks = false) {
        for (int i = 0; i < count; ++i) {
            if (withNewBlocks)
                ++source.blockCount;
            clockState->tick();
        }
    }

    FakeReleasedClipSource source;
    std::shared_ptr<FakeClock::State> clockState;
    std::unique_ptr<ClipRetirement> retirement;
};

// The retirement's clock sleeps while it keeps nothing: a retired clip wakes
// it, and it needs ticks until every clip is gone.
TEST_F(ClipRetirementTest, ItsClockTicksWhileItKeepsAClip) {
    EXPECT_FALSE(clockState->listenersNeedTicks());
    const auto clip = makeClip();
    retire(clip);
    EXPECT_EQ(clockState->wakes, 1);
    EXPECT_TRUE(clockState->listenersNeedTicks());
    source.released.push_back(clip.get());
    ticks(1, true);
    EXPECT_FALSE(clockState->listenersNeedTicks()) << "the engine let go of it";
}

TEST_F(ClipRetirementTest, AReportedClipIsFreedAtTheNextTickAndASecondReportIsIgnored) {
    const auto clip = retire(makeClip());
    const auto other = retire(makeClip());
    const AudioClip* pointer = clip.lock().get();
    source.released.push_back(pointer);
    EXPECT_FALSE(clip.expired()); // nothing happens before the tick
    ticks(1, true);
    EXPECT_TRUE(clip.expired());
    EXPECT_FALSE(other.expired());

    // Only addresses are compared: the stale pointer is never dereferenced.
    source.released.push_back(pointer);
    ticks(1, true);
    EXPECT_FALSE(other.expired());
}

TEST_F(ClipRetirementTest, AClipRetiredTwiceNeedsTwoReports) {
    std::shared_ptr<const AudioClip> shared = makeClip();
    const AudioClip* pointer = shared.get();
    const auto clip = retire(shared);
    retire(std::move(shared)); // the retirement now holds the only references

    source.released.push_back(pointer);
    ticks(1, true);
    EXPECT_FALSE(clip.expired());
    source.released.push_back(pointer);
    ticks(1, true);
    EXPECT_TRUE(clip.expired());
}

TEST_F(ClipRetirementTest, ReportsOfClipsNeverRetiredAndANullRetirementAreIgnored) {
    retirement->retire(nullptr);
    const auto kept = retire(makeClip());
    const auto stranger = makeClip();
    source.released.push_back(stranger.get());
    source.released.push_back(nullptr);
    ticks(1, true);
    EXPECT_FALSE(kept.expired());
    EXPECT_TRUE(source.released.empty());
}

TEST_F(ClipRetirementTest, AStoppedEngineReleasesEveryClipAfterThirtyIdleTicks) {
    const auto first = retire(makeClip());
    const auto second = retire(makeClip());
    ticks(ClipRetirement::kIdleTicks - 1);
    EXPECT_FALSE(first.expired());
    EXPECT_FALSE(second.expired());
    ticks(1);
    EXPECT_TRUE(first.expired());
    EXPECT_TRUE(second.expired());

    // The count starts again after a flush.
    const auto third = retire(makeClip());
    ticks(ClipRetirement::kIdleTicks - 1);
    EXPECT_FALSE(third.expired());
    ticks(1);
    EXPECT_TRUE(third.expired());
}

TEST_F(ClipRetirementTest, UnreportedClipsStayWhileBlocksArriveOrABlockIsRunning) {
    const auto clip = retire(makeClip());
    ticks(100, true);
    EXPECT_FALSE(clip.expired());

    // A block that takes longer than the tick: no new count, but processing.
    source.processing = true;
    ticks(100);
    EXPECT_FALSE(clip.expired());
    source.processing = false;
    ticks(ClipRetirement::kIdleTicks);
    EXPECT_TRUE(clip.expired());
}

TEST_F(ClipRetirementTest, ActivityRestartsTheIdleCount) {
    const auto clip = retire(makeClip());
    ticks(ClipRetirement::kIdleTicks - 1);
    ticks(1, true);
    ticks(ClipRetirement::kIdleTicks - 1);
    EXPECT_FALSE(clip.expired());
    ticks(1);
    EXPECT_TRUE(clip.expired());
}

TEST(ClipRetirement, TheBlockCountAtConstructionIsTheStartingPoint) {
    FakeReleasedClipSource source;
    source.blockCount = 41;
    auto clock = std::make_unique<FakeClock>();
    const auto clockState = clock->state();
    ClipRetirement retirement(std::move(clock), source);
    std::shared_ptr<const AudioClip> clip = makeClip();
    const std::weak_ptr<const AudioClip> watch = clip;
    retirement.retire(std::move(clip));
    // No block since construction: every tick is idle.
    for (std::uint64_t i = 0; i < ClipRetirement::kIdleTicks; ++i)
        clockState->tick();
    EXPECT_TRUE(watch.expired());
}

TEST(ClipRetirement, DestructionUnregistersDropsEveryClipAndDestroysTheClock) {
    FakeReleasedClipSource source;
    auto clock = std::make_unique<FakeClock>();
    const auto clockState = clock->state();
    auto retirement = std::make_unique<ClipRetirement>(std::move(clock), source);
    EXPECT_EQ(clockState->listenerCount(), 1u);
    std::shared_ptr<const AudioClip> clip = makeClip();
    const std::weak_ptr<const AudioClip> watch = clip;
    retirement->retire(std::move(clip));

    retirement.reset();
    EXPECT_TRUE(watch.expired());
    EXPECT_TRUE(clockState->destroyed);
    EXPECT_EQ(clockState->listenerCount(), 0u);
}

TEST(ClipRetirement, TheFactoryMakesOneThatTicksWithTheGivenClockAndOwnsIt) {
    FakeReleasedClipSource source;
    auto clock = std::make_unique<FakeClock>();
    const auto clockState = clock->state();
    std::unique_ptr<IClipRetirement> retirement =
        synchronizerFactory().createClipRetirement(std::move(clock), source);
    std::shared_ptr<const AudioClip> clip = makeClip();
    const std::weak_ptr<const AudioClip> watch = clip;
    source.released.push_back(clip.get());
    retirement->retire(std::move(clip));
    clockState->tick();
    EXPECT_TRUE(watch.expired());
    retirement.reset();
    EXPECT_TRUE(clockState->destroyed);
}

} // namespace
} // namespace tk::qel::core
