#include <gtest/gtest.h>

#include <chrono>
#include <vector>

#include "dsp/base/Factory.h"
#include "dsp/hrtf/HrtfPhase.h"
#include "dsp/hrtf/IHrtfDatabase.h"
#include "dsp/reverb/IReverbTailProcessor.h"
#include "dsp/spatial/ISparseEarlyReflectionProcessor.h"
#include "support/Patience.h"
#include "support/RealtimeGuard.h"
#include "support/dsp/BlockViews.h"

namespace tk::dsp {
namespace {

using namespace std::chrono_literals;

TEST(ReverbTailProcessorRealtime, ProcessNeitherAllocatesNorFreesWhenItTakesANewResponse) {
    auto tail = Factory().createReverbTailProcessor(2, 256, 48000.0f);
    std::vector<float> x(256, 0.25f);
    {
        qel::test::RealtimeGuard guard;
        tail->process(test::viewOf(x)); // possibly before the first response
        EXPECT_TRUE(guard.clean());
    }
    ASSERT_TRUE(tail->waitUntilResponseReady(tk::qel::test::kBackgroundPatience));
    std::size_t allocations = 0;
    std::size_t deallocations = 0;
    std::size_t locks = 0;
    for (int round = 0; round < 3; ++round) {
        // The settings and the wait are the message thread's; only the
        // blocks are watched.
        tail->setRT60(std::chrono::duration<float>(0.3f + 0.2f * float(round)));
        tail->setRoomWidth(8.0f + float(round));
        ASSERT_TRUE(tail->waitUntilResponseReady(tk::qel::test::kBackgroundPatience));
        qel::test::RealtimeGuard guard;
        for (int b = 0; b < 4; ++b) // takes the response, crossfades, runs on
            tail->process(test::viewOf(x));
        allocations += guard.allocations();
        deallocations += guard.deallocations();
        locks += guard.locks();
    }
    EXPECT_EQ(allocations, 0u);
    EXPECT_EQ(deallocations, 0u);
    EXPECT_EQ(locks, 0u);
}

// The reflections run on the render worker, not the audio thread: handing a
// block's images to the worker pool takes its lock by design, so only the
// allocations are checked.
TEST(SparseEarlyReflectionProcessorRealtime, ProcessAllocatesNothingOnTheCallingThread) {
    const Factory factory;
    auto database = factory.createHrtfDatabase(HrtfPhase::MinimumPhase);
    auto reflections = factory.createSparseReflectionProcessor(*database);
    std::vector<float> x(256, 0.1f);
    qel::test::RealtimeGuard counter;
    for (int b = 0; b < 3; ++b) {
        reflections->setAzimuth(20.0f * float(b));
        reflections->process(test::viewOf(x));
    }
    EXPECT_EQ(counter.allocations(), 0u);
    EXPECT_EQ(counter.deallocations(), 0u);
}

} // namespace
} // namespace tk::dsp
