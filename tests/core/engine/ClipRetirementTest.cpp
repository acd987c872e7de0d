#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>

#include "core/engine/ClipRetirement.h"
#include "core/engine/IClipRetirement.h"
#include "core/engine/ICommandProgress.h"
#include "core/factory/ISynchronizerFactory.h"
#include "core/model/sound/AudioClip.h"
#include "support/core/Clips.h"
#include "support/platform/FakeClock.h"

namespace tk::qel::core {
namespace {

using test::FakeClock;

// The engine as the retirement sees it: the commands the message thread has
// pushed and how many of them the engine has applied, set by the test.
class FakeCommandProgress : public ICommandProgress {
public:
    std::uint64_t getPushedCommandCount() const override { return pushed; }
    std::uint64_t getAppliedCommandCount() const override { return applied; }

    std::uint64_t pushed = 0;
    std::uint64_t applied = 0;
};

std::shared_ptr<const AudioClip> makeClip() {
    return test::sharedClipOf({{0.5f, -0.5f}});
}

class ClipRetirementTest : public testing::Test {
protected:
    ClipRetirementTest() {
        auto clock = std::make_unique<FakeClock>();
        clockState = clock->state();
        retirement = std::make_unique<ClipRetirement>(std::move(clock), engine);
    }

    // Hands a new clip to the retirement as a binding does once the engine
    // accepted its replacement (one more command pushed); keeps only a weak
    // reference.
    std::weak_ptr<const AudioClip> replace() {
        ++engine.pushed;
        std::shared_ptr<const AudioClip> clip = makeClip();
        std::weak_ptr<const AudioClip> watch = clip;
        retirement->retire(std::move(clip));
        return watch;
    }

    void ticks(int count) {
        for (int i = 0; i < count; ++i)
            clockState->tick();
    }

    FakeCommandProgress engine;
    std::shared_ptr<FakeClock::State> clockState;
    std::unique_ptr<ClipRetirement> retirement;
};

// A retired clip is freed at the first tick at which the engine has applied
// every command pushed before its retirement, and never sooner, however long
// the engine stands still.
TEST_F(ClipRetirementTest, AClipIsFreedAtTheFirstTickOnceTheEngineAppliedItsReplacement) {
    struct Case {
        std::string name;
        std::uint64_t pushedBefore; // the retirement's own load is one more
        std::uint64_t applied;
        int ticks;
        bool freed;
    };
    const Case cases[] = {
        {"the replacement not applied, for ten minutes of ticks", 4, 4, 37500, false},
        {"nothing applied at all", 0, 0, 1000, false},
        {"the replacement applied, no tick yet", 4, 5, 0, false},
        {"the replacement applied, one tick", 4, 5, 1, true},
        {"later commands applied too", 4, 9, 1, true},
        {"an earlier command applied", 4, 3, 100, false},
    };
    for (const Case& c : cases) {
        auto clock = std::make_unique<FakeClock>();
        const auto state = clock->state();
        FakeCommandProgress progress;
        ClipRetirement subject(std::move(clock), progress);
        progress.pushed = c.pushedBefore + 1;
        std::shared_ptr<const AudioClip> clip = makeClip();
        const std::weak_ptr<const AudioClip> watch = clip;
        subject.retire(std::move(clip));
        progress.applied = c.applied;
        for (int i = 0; i < c.ticks; ++i)
            state->tick();
        EXPECT_EQ(watch.expired(), c.freed) << c.name;
    }
}

TEST_F(ClipRetirementTest, ClipsAreFreedInTheOrderTheEngineAppliedTheirReplacements) {
    const auto first = replace();
    engine.pushed += 3; // settings between the loads
    const auto second = replace();
    const auto third = replace();
    engine.applied = engine.pushed - 2;
    ticks(1);
    EXPECT_TRUE(first.expired());
    EXPECT_FALSE(second.expired());
    EXPECT_FALSE(third.expired());
    engine.applied = engine.pushed;
    ticks(1);
    EXPECT_TRUE(second.expired());
    EXPECT_TRUE(third.expired());
}

// The retirement's clock sleeps while it keeps nothing: a retired clip wakes
// it, and it needs ticks until every clip is gone, as nothing else tells it
// that the audio thread has moved on.
TEST_F(ClipRetirementTest, ItsClockTicksWhileItKeepsAClip) {
    EXPECT_FALSE(clockState->listenersNeedTicks());
    replace();
    EXPECT_EQ(clockState->wakes, 1);
    ticks(100);
    EXPECT_TRUE(clockState->listenersNeedTicks());
    engine.applied = engine.pushed;
    ticks(1);
    EXPECT_FALSE(clockState->listenersNeedTicks());
}

// A clip still loaded elsewhere (the same clip reloaded, or loaded into two
// players and retired once per player) lives on through those references.
TEST_F(ClipRetirementTest, AClipStillHeldElsewhereOutlivesItsRetirementAndNullIsIgnored) {
    retirement->retire(nullptr);
    EXPECT_FALSE(clockState->listenersNeedTicks());
    const std::shared_ptr<const AudioClip> loaded = makeClip();
    ++engine.pushed;
    retirement->retire(loaded);
    ++engine.pushed;
    retirement->retire(loaded);
    engine.applied = engine.pushed;
    ticks(1);
    EXPECT_EQ(loaded.use_count(), 1);
}

TEST(ClipRetirement, DestructionUnregistersDropsEveryClipAndDestroysTheClock) {
    FakeCommandProgress engine;
    auto clock = std::make_unique<FakeClock>();
    const auto clockState = clock->state();
    auto retirement = std::make_unique<ClipRetirement>(std::move(clock), engine);
    EXPECT_EQ(clockState->listenerCount(), 1u);
    engine.pushed = 1;
    std::shared_ptr<const AudioClip> clip = makeClip();
    const std::weak_ptr<const AudioClip> watch = clip;
    retirement->retire(std::move(clip));

    retirement.reset();
    EXPECT_TRUE(watch.expired());
    EXPECT_TRUE(clockState->destroyed);
    EXPECT_EQ(clockState->listenerCount(), 0u);
}

TEST(ClipRetirement, TheFactoryMakesOneThatTicksWithTheGivenClockAndOwnsIt) {
    FakeCommandProgress engine;
    auto clock = std::make_unique<FakeClock>();
    const auto clockState = clock->state();
    std::unique_ptr<IClipRetirement> retirement =
        synchronizerFactory().createClipRetirement(std::move(clock), engine);
    engine.pushed = 1;
    std::shared_ptr<const AudioClip> clip = makeClip();
    const std::weak_ptr<const AudioClip> watch = clip;
    retirement->retire(std::move(clip));
    clockState->tick();
    EXPECT_FALSE(watch.expired());
    engine.applied = 1;
    clockState->tick();
    EXPECT_TRUE(watch.expired());
    retirement.reset();
    EXPECT_TRUE(clockState->destroyed);
}

} // namespace
} // namespace tk::qel::core
