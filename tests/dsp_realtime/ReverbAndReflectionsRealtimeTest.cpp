#include <gtest/gtest.h>

#include <chrono>
#include <vector>

#include "AllocationCounter.h"
#include "dsp/base/Factory.h"
#include "dsp/hrtf/HrtfPhase.h"
#include "dsp/hrtf/IHrtfDatabase.h"
#include "dsp/reverb/IReverbTailProcessor.h"
#include "dsp/spatial/ISparseEarlyReflectionProcessor.h"
#include "support/Patience.h"

namespace tk::dsp {
namespace {

using namespace std::chrono_literals;

BufferView monoBlock(std::vector<float>& x) {
    BufferView view;
    view.channels[0] = x.data();
    view.numChannels = 1;
    view.numFrames = x.size();
    return view;
}

TEST(ReverbTailProcessorRealtime, ProcessNeitherAllocatesNorFreesWhenItTakesANewResponse) {
    auto tail = Factory().createReverbTailProcessor(2, 256, 48000.0f);
    std::vector<float> x(256, 0.25f);
    {
        test::AllocationCounter counter;
        tail->process(monoBlock(x)); // possibly before the first response
        EXPECT_EQ(counter.allocations(), 0u);
    }
    ASSERT_TRUE(tail->waitUntilResponseReady(tk::qel::test::kBackgroundPatience));
    test::AllocationCounter counter;
    for (int round = 0; round < 3; ++round) {
        tail->setRT60(std::chrono::duration<float>(0.3f + 0.2f * float(round)));
        tail->setRoomWidth(8.0f + float(round));
        ASSERT_TRUE(tail->waitUntilResponseReady(tk::qel::test::kBackgroundPatience));
        for (int b = 0; b < 4; ++b) // takes the response, crossfades, runs on
            tail->process(monoBlock(x));
    }
    EXPECT_EQ(counter.allocations(), 0u);
    EXPECT_EQ(counter.deallocations(), 0u);
}

TEST(SparseEarlyReflectionProcessorRealtime, ProcessAllocatesNothingOnTheCallingThread) {
    const Factory factory;
    auto database = factory.createHrtfDatabase(HrtfPhase::MinimumPhase);
    auto reflections = factory.createSparseReflectionProcessor(*database);
    std::vector<float> x(256, 0.1f);
    test::AllocationCounter counter;
    for (int b = 0; b < 3; ++b) {
        reflections->setAzimuth(20.0f * float(b));
        reflections->process(monoBlock(x));
    }
    EXPECT_EQ(counter.allocations(), 0u);
    EXPECT_EQ(counter.deallocations(), 0u);
}

} // namespace
} // namespace tk::dsp
