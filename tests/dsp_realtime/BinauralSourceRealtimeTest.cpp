#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "AllocationCounter.h"
#include "dsp/base/Factory.h"
#include "dsp/base/MonoView.h"
#include "dsp/filters/BiquadType.h"
#include "dsp/filters/IBiquadFilterProcessor.h"
#include "dsp/hrtf/HrtfPhase.h"
#include "dsp/hrtf/IHrtfDatabase.h"
#include "dsp/spatial/IBinauralVirtualSourceProcessor.h"

namespace tk::dsp {
namespace {

BufferView monoBlock(std::vector<float>& samples) {
    return monoView(samples.data(), samples.size());
}

TEST(BiquadFilterProcessorRealtime, ProcessAndSettersAtTheBlockSizeNeitherAllocateNorFree) {
    const Factory factory;
    auto biquad = factory.createBiquadFilterProcessor(BiquadType::Peak, 48000.0f, 256);
    std::vector<float> block(256, 0.25f);

    test::AllocationCounter counter;
    for (int b = 0; b < 10; ++b) {
        biquad->setCutoff(1000.0f + 10.0f * float(b));
        biquad->setQ(0.7f);
        biquad->setGain(2.0f);
        biquad->process(monoBlock(block));
    }
    EXPECT_EQ(counter.allocations(), 0u);
    EXPECT_EQ(counter.deallocations(), 0u);
}

TEST(BinauralVirtualSourceProcessorRealtime, AMovingSourceAllocatesNothingAfterConstruction) {
    const Factory factory;
    const auto database = factory.createHrtfDatabase(HrtfPhase::MinimumPhase);
    // Built on this thread, whose first lookup (in the constructor) takes its
    // database slot.
    auto source = factory.createBinauralVirtualSourceProcessor(*database);
    std::vector<float> block(256);
    for (std::size_t i = 0; i < block.size(); ++i)
        block[i] = std::sin(0.05f * float(i));

    std::size_t channels = 0;
    test::AllocationCounter counter;
    for (int b = 0; b < 20; ++b) {
        source->setAzimuth(18.0f * float(b));
        source->setElevation(float(b) - 10.0f);
        source->setGain(1.0f);
        source->setDistance(1.0f + 0.2f * float(b));
        source->setTargetDelaySamples(140.0f + 28.0f * float(b));
        source->setAbsorptionLowPassCutoff(8000.0f);
        source->setDopplerAmount(0.5f);
        channels += source->process(monoBlock(block)).numChannels;
    }
    EXPECT_EQ(counter.allocations(), 0u);
    EXPECT_EQ(counter.deallocations(), 0u);
    EXPECT_EQ(channels, 40u);
}

} // namespace
} // namespace tk::dsp
