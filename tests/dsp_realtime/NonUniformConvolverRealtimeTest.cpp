#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "dsp/convolution/NonUniformConvolver.h"
#include "support/RealtimeGuard.h"
#include "support/dsp/Signals.h"

namespace tk::dsp {
namespace {

// Two full periods of the longest level, in block calls and in calls of
// random length, for the planner's layout of a 3 s response and a given one
// of three levels: every tick's share of the work runs at least twice.
TEST(NonUniformConvolverRealtime, ProcessAndResetNeitherAllocateNorLock) {
    const std::size_t block = 256;
    const auto h = test::seededNoise(3 * 48000, 1, 0.01f);
    const auto x = test::seededNoise(4 * block, 3);
    std::vector<float> y(x.size());
    for (const std::vector<std::size_t>& layout :
         {std::vector<std::size_t>{}, std::vector<std::size_t>{1024, 4096, 16384}}) {
        NonUniformConvolver convolver;
        ASSERT_TRUE(layout.empty() ? convolver.init(block, h.data(), h.size())
                                   : convolver.init(block, h.data(), h.size(), layout));
        ASSERT_FALSE(convolver.levelPartitionSizes().empty());
        const std::size_t calls = 2 * convolver.levelPartitionSizes().back() / block;
        std::mt19937 rng(5);
        std::uniform_int_distribution<std::size_t> lengths(0, x.size());

        qel::test::RealtimeGuard counter;
        for (std::size_t b = 0; b < calls; ++b)
            convolver.process(x.data(), y.data(), block);
        convolver.reset();
        for (std::size_t b = 0; b < calls; ++b)
            convolver.process(x.data(), y.data(), lengths(rng));
        EXPECT_EQ(counter.allocations(), 0u);
        EXPECT_EQ(counter.deallocations(), 0u);
        EXPECT_EQ(counter.locks(), 0u);
    }
}

} // namespace
} // namespace tk::dsp
