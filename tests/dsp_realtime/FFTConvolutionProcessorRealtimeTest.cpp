/*
 * Takes the convolver under a RealtimeGuard from no response to a first one and then to a second
 * that replaces it. Both responses are prepared before the guard exists, so only adopting and
 * processing are counted.
 */
#include <gtest/gtest.h>

#include <vector>

#include "dsp/convolution/FFTConvolutionProcessor.h"
#include "support/RealtimeGuard.h"
#include "support/dsp/Signals.h"

namespace tk::dsp {
namespace {

TEST(FFTConvolutionProcessorRealtime, ProcessAndAdoptNeitherAllocateNorFree) {
    const std::size_t block = 256;
    FFTConvolutionProcessor p(block);
    const auto h1 = test::seededNoise(5000, 1, 0.1f), h2 = test::seededNoise(7000, 2, 0.1f);
    const auto x = test::seededNoise(block, 3);
    std::vector<float> y(block);
    auto prepared1 = p.prepareImpulseResponse(h1.data(), h1.size());
    auto prepared2 = p.prepareImpulseResponse(h2.data(), h2.size());

    qel::test::RealtimeGuard counter;
    p.process(x.data(), y.data()); // no response yet
    p.adoptImpulseResponse(prepared1);
    for (int b = 0; b < 10; ++b)
        p.process(x.data(), y.data());
    p.adoptImpulseResponse(prepared2);
    p.process(x.data(), y.data()); // the crossfade
    p.process(x.data(), y.data());
    EXPECT_EQ(counter.allocations(), 0u);
    EXPECT_EQ(counter.deallocations(), 0u);
    EXPECT_EQ(counter.locks(), 0u);
    // The counts alone would also hold for a convolver that wrote nothing; y starts as zeros, so a
    // nonzero sample shows real output.
    EXPECT_NE(y[block - 1], 0.0f);
}

} // namespace
} // namespace tk::dsp
