#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "dsp/base/Factory.h"
#include "dsp/filters/EarResponseFilters.h"
#include "dsp/filters/ILowPassProcessor.h"
#include "dsp/filters/INearFieldFilterProcessor.h"
#include "support/dsp/BlockViews.h"
#include "support/dsp/Signals.h"

namespace tk::dsp {
namespace {

constexpr float kEarResponseFiltersRate = 48000.0f;

// One ear as the stand-alone processors filter it: low-pass from rest, then
// the shelf with its memory.
struct ReferenceEar {
    std::unique_ptr<ILowPassProcessor> lowPass;
    std::unique_ptr<INearFieldFilterProcessor> shelf;

    ReferenceEar(const Factory& factory, std::size_t length)
        : lowPass(factory.createLowPassProcessor(kEarResponseFiltersRate, length))
        , shelf(factory.createNearFieldFilterProcessor(kEarResponseFiltersRate, length)) {
        lowPass->setCutoffFrequency(0.0f);
    }

    std::vector<float> filter(std::vector<float> response, float cutoff, float gain) {
        lowPass->setCutoffFrequency(cutoff);
        shelf->setLowFrequencyGain(gain);
        return test::channelOf(shelf->process(lowPass->process(test::viewOf(response))));
    }
};

// The largest difference between a filtered ear and the processors' result.
float largestError(const float* got, const std::vector<float>& want) {
    float error = 0.0f;
    for (std::size_t i = 0; i < want.size(); ++i)
        error = std::max(error, std::fabs(got[i] - want[i]));
    return error;
}

struct Settings {
    float cutoff;
    float leftGain;
    float rightGain;
    // Largest difference allowed. A cutoff at the limit below Nyquist puts
    // the low-pass's poles next to its zeros at -1, where the processors'
    // own float rounding is about 1e-4 and this one's 5e-4.
    float limit = 1e-5f;
};

// Block after block, with the settings changing between them, both ears come
// out as the low-pass and the shelf processors give them, within float
// rounding of the noise's unit scale (the filters run eight samples per step,
// the processors one; a wrong coefficient, memory or padding sample is off by
// 1e-3 or more), the
// shelves' memory carried across blocks. Lengths around the step of eight
// cover the partly filled last step.
TEST(EarResponseFilters, BothEarsMatchTheLowPassAndShelfProcessorsWithinRounding) {
    const Factory factory;
    const std::vector<Settings> blocks = {{0.0f, 1.0f, 1.0f},      {12000.0f, 1.4f, 0.8f},
                                          {12000.0f, 1.4f, 0.8f},  {1000.0f, 0.0f, NAN},
                                          {20000.0f, 3.0f, 0.25f}, {30000.0f, 3.0f, 0.25f, 1e-3f},
                                          {-5.0f, 1.1f, 1.2f}};
    for (std::size_t length : {1u, 2u, 3u, 7u, 8u, 9u, 256u}) {
        EarResponseFilters filters(kEarResponseFiltersRate, length);
        ReferenceEar left(factory, length), right(factory, length);
        for (std::size_t b = 0; b < blocks.size(); ++b) {
            const Settings& s = blocks[b];
            const auto inLeft = test::seededNoise(length, unsigned(10 + b));
            const auto inRight = test::seededNoise(length, unsigned(40 + b));
            filters.setLowPassCutoff(s.cutoff);
            filters.setNearFieldGains(s.leftGain, s.rightGain);
            std::vector<float> outLeft(length), outRight(length);
            filters.process(inLeft.data(), inRight.data(), outLeft.data(), outRight.data());
            EXPECT_LT(largestError(outLeft.data(), left.filter(inLeft, s.cutoff, s.leftGain)),
                      s.limit)
                << "length " << length << ", block " << b;
            EXPECT_LT(largestError(outRight.data(), right.filter(inRight, s.cutoff, s.rightGain)),
                      s.limit)
                << "length " << length << ", block " << b;
        }
    }
}

// The shelves' memory starts silent and the filters start flat: an impulse
// at unit gain without a low-pass comes out as it went in.
TEST(EarResponseFilters, StartFlatWithSilentMemory) {
    EarResponseFilters filters(kEarResponseFiltersRate, 64);
    std::vector<float> impulse(64, 0.0f);
    impulse[0] = 1.0f;
    std::vector<float> left(64), right(64);
    filters.process(impulse.data(), impulse.data(), left.data(), right.data());
    for (std::size_t n = 0; n < impulse.size(); ++n) {
        ASSERT_NEAR(left[n], impulse[n], 1e-5f) << n;
        ASSERT_NEAR(right[n], impulse[n], 1e-5f) << n;
    }
}

} // namespace
} // namespace tk::dsp
