/*
 * Checks that HRTF lookups and the two interpolation processors neither allocate, free nor lock
 * once they are set up. A thread's first lookup in a database does allocate, so it runs under a
 * guard of its own before the sweep is counted.
 */
#include <gtest/gtest.h>

#include <vector>

#include "dsp/base/Factory.h"
#include "dsp/hrtf/HrtfDatabase.h"
#include "dsp/hrtf/InterpolationProcessor.h"
#include "dsp/hrtf/TriangleInterpolationProcessor.h"
#include "support/RealtimeGuard.h"

namespace tk::dsp {
namespace {

TEST(HrtfLookupRealtime, LookupsAfterTheThreadsFirstNeitherAllocateNorFree) {
    const Factory factory;
    for (HrtfPhase phase : {HrtfPhase::Measured, HrtfPhase::MinimumPhase}) {
        const HrtfDatabase db(48000.0, phase, factory);
        {
            // The counter sees this thread's first lookup record its ordinal.
            qel::test::RealtimeGuard first;
            db.lookup(0.0f, 0.0f);
            // Shows that the guard does notice allocations in a lookup; without this the zeros
            // expected below would prove little.
            ASSERT_GT(first.allocations(), 0u);
        }
        float sum = 0.0f;
        qel::test::RealtimeGuard counter;
        // 25 elevations by 66 azimuths. The azimuths span two full turns, so values below 0 and
        // above 360 are looked up as well.
        for (float elevation = -90.0f; elevation <= 90.0f; elevation += 7.5f)
            for (float azimuth = -180.0f; azimuth < 540.0f; azimuth += 11.0f)
                sum += db.lookup(azimuth, elevation).left[3];
        EXPECT_EQ(counter.allocations(), 0u);
        EXPECT_EQ(counter.deallocations(), 0u);
        EXPECT_EQ(counter.locks(), 0u);
        EXPECT_NE(sum, 0.0f);
    }
}

TEST(InterpolationProcessorsRealtime, ProcessAndSettersNeitherAllocateNorFree) {
    std::vector<float> a(256, 0.5f), b(256, -0.25f), c(256, 1.0f);
    BufferView two, three;
    two.channels = {a.data(), b.data()};
    two.numChannels = 2;
    two.numFrames = 256;
    three.channels = {a.data(), b.data(), c.data()};
    three.numChannels = 3;
    three.numFrames = 256;
    InterpolationProcessor pair(256);
    TriangleInterpolationProcessor triangle(256);

    qel::test::RealtimeGuard counter;
    pair.setWeight(0.25f);
    triangle.setWeights(0.2f, 0.3f, 0.5f);
    const float mixedPair = pair.process(two).channels[0][7];
    const float mixedTriangle = triangle.process(three).channels[0][7];
    EXPECT_EQ(counter.allocations(), 0u);
    EXPECT_EQ(counter.deallocations(), 0u);
    EXPECT_EQ(counter.locks(), 0u);
    // 0.75 * 0.5 + 0.25 * -0.25 = 0.3125: the weight is the second channel's share.
    EXPECT_FLOAT_EQ(mixedPair, 0.3125f);
    // 0.2 * 0.5 + 0.3 * -0.25 + 0.5 * 1.0 = 0.525, the weights taken in channel order.
    EXPECT_FLOAT_EQ(mixedTriangle, 0.525f);
}

} // namespace
} // namespace tk::dsp
