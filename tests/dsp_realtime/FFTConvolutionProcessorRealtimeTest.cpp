#include <gtest/gtest.h>

#include <vector>

#include "AllocationCounter.h"
#include "dsp/convolution/FFTConvolutionProcessor.h"

namespace tk::dsp {
namespace {

std::vector<float> ramp(std::size_t n, float step) {
    std::vector<float> v(n);
    for (std::size_t i = 0; i < n; ++i)
        v[i] = step * float(i % 97) - 0.3f;
    return v;
}

TEST(FFTConvolutionProcessorRealtime, ProcessAndAdoptNeitherAllocateNorFree) {
    const std::size_t block = 256;
    FFTConvolutionProcessor p(block);
    const auto h1 = ramp(5000, 0.001f), h2 = ramp(7000, -0.0007f);
    const auto x = ramp(block, 0.01f);
    std::vector<float> y(block);
    auto prepared1 = p.prepareImpulseResponse(h1.data(), h1.size());
    auto prepared2 = p.prepareImpulseResponse(h2.data(), h2.size());

    test::AllocationCounter counter;
    p.process(x.data(), y.data()); // no response yet
    p.adoptImpulseResponse(prepared1);
    for (int b = 0; b < 10; ++b)
        p.process(x.data(), y.data());
    p.adoptImpulseResponse(prepared2);
    p.process(x.data(), y.data()); // the crossfade
    p.process(x.data(), y.data());
    EXPECT_EQ(counter.allocations(), 0u);
    EXPECT_EQ(counter.deallocations(), 0u);
    EXPECT_NE(y[block - 1], 0.0f);
}

} // namespace
} // namespace tk::dsp
