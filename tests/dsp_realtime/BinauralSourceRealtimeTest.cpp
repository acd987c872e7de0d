/*
 * Runs a peak biquad and a moving binaural source under a RealtimeGuard and expects no allocation,
 * free or lock from their setters and process calls. Each test builds its processor and input
 * first and the guard last, so that construction is not counted. Some parameters take a new value
 * in every block, so the counts cover changes as well as repeated values.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "dsp/base/Factory.h"
#include "dsp/filters/BiquadType.h"
#include "dsp/filters/IBiquadFilterProcessor.h"
#include "dsp/hrtf/HrtfPhase.h"
#include "dsp/hrtf/IHrtfDatabase.h"
#include "dsp/spatial/IBinauralVirtualSourceProcessor.h"
#include "support/RealtimeGuard.h"
#include "support/dsp/BlockViews.h"
#include "support/dsp/Signals.h"

namespace tk::dsp {
namespace {

TEST(BiquadFilterProcessorRealtime, ProcessAndSettersAtTheBlockSizeNeitherAllocateNorFree) {
    const Factory factory;
    auto biquad = factory.createBiquadFilterProcessor(BiquadType::Peak, 48000.0f, 256);
    std::vector<float> block(256, 0.25f);

    qel::test::RealtimeGuard counter;
    for (int b = 0; b < 10; ++b) {
        biquad->setCutoff(1000.0f + 10.0f * float(b));
        biquad->setQ(0.7f);
        biquad->setGain(2.0f);
        biquad->process(test::viewOf(block));
    }
    EXPECT_EQ(counter.allocations(), 0u);
    EXPECT_EQ(counter.deallocations(), 0u);
    EXPECT_EQ(counter.locks(), 0u);
}

TEST(BinauralVirtualSourceProcessorRealtime, AMovingSourceAllocatesNothingAfterConstruction) {
    const Factory factory;
    const auto database = factory.createHrtfDatabase(HrtfPhase::MinimumPhase);
    // Built on this thread, whose first lookup (in the constructor) takes its
    // database slot.
    auto source = factory.createBinauralVirtualSourceProcessor(*database);
    std::vector<float> block = test::sine(256, 400.0, 48000.0);

    std::size_t channels = 0;
    qel::test::RealtimeGuard counter;
    for (int b = 0; b < 20; ++b) {
        // Over the 20 blocks the azimuth goes from 0 to 342, the elevation from -10 to 9, the
        // distance from 1.0 to 4.8 and the target delay from 140 to 672 samples.
        source->setAzimuth(18.0f * float(b));
        source->setElevation(float(b) - 10.0f);
        source->setGain(1.0f);
        source->setDistance(1.0f + 0.2f * float(b));
        source->setTargetDelaySamples(140.0f + 28.0f * float(b));
        source->setAbsorptionLowPassCutoff(8000.0f);
        source->setDopplerAmount(0.5f);
        channels += source->process(test::viewOf(block)).numChannels;
    }
    EXPECT_EQ(counter.allocations(), 0u);
    EXPECT_EQ(counter.deallocations(), 0u);
    EXPECT_EQ(counter.locks(), 0u);
    // Two channels from each of the 20 blocks make 40.
    EXPECT_EQ(channels, 40u);
}

} // namespace
} // namespace tk::dsp
