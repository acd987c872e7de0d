#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <vector>

#include "dsp/base/Factory.h"
#include "dsp/filters/EarResponseFilters.h"
#include "dsp/filters/ILowPassProcessor.h"
#include "dsp/filters/INearFieldFilterProcessor.h"
#include "support/dsp/BlockViews.h"
#include "support/dsp/Signals.h"

namespace tk::dsp {
namespace {

constexpr float kRate = 48000.0f;

// One ear as the stand-alone processors filter it: low-pass from rest, then
// the shelf with its memory.
struct ReferenceEar {
    std::unique_ptr<ILowPassProcessor> lowPass;
    std::unique_ptr<INearFieldFilterProcessor> shelf;

    ReferenceEar(const Factory& factory, std::size_t length)
        : lowPass(factory.createLowPassProcessor(kRate, length))
        , shelf(factory.createNearFieldFilterProcessor(kRate, length)) {
        lowPass->setCutoffFrequency(0.0f);
    }

    std::vector<float> filter(std::vector<float> response, float cutoff, float gain) {
        lowPass->setCutoffFrequency(cutoff);
        shelf->setLowFrequencyGain(gain);
        return test::channelOf(shelf->process(lowPass->process(test::viewOf(response))));
    }
};

bool sameBits(const float* a, const std::vector<float>& b) {
    return std::memcmp(a, b.data(), b.size() * sizeof(float)) == 0;
}

struct Settings {
    float cutoff;
    float leftGain;
    float rightGain;
};

// Block after block, with the settings changing between them, both ears come
// out bit for bit as the low-pass and the shelf processors give them, the
// shelves' memory carried across blocks.
TEST(EarResponseFilters, BothEarsMatchTheLowPassAndShelfProcessorsBitForBit) {
    const Factory factory;
    const std::vector<Settings> blocks = {{0.0f, 1.0f, 1.0f},      {12000.0f, 1.4f, 0.8f},
                                          {12000.0f, 1.4f, 0.8f},  {3000.0f, 0.0f, NAN},
                                          {30000.0f, 3.0f, 0.25f}, {-5.0f, 1.1f, 1.2f}};
    for (std::size_t length : {1u, 2u, 3u, 256u}) {
        EarResponseFilters filters(kRate, length);
        ReferenceEar left(factory, length), right(factory, length);
        for (std::size_t b = 0; b < blocks.size(); ++b) {
            const Settings& s = blocks[b];
            const auto inLeft = test::seededNoise(length, unsigned(10 + b));
            const auto inRight = test::seededNoise(length, unsigned(40 + b));
            filters.setLowPassCutoff(s.cutoff);
            filters.setNearFieldGains(s.leftGain, s.rightGain);
            filters.process(inLeft.data(), inRight.data());
            EXPECT_TRUE(sameBits(filters.left(), left.filter(inLeft, s.cutoff, s.leftGain)))
                << "length " << length << ", block " << b;
            EXPECT_TRUE(sameBits(filters.right(), right.filter(inRight, s.cutoff, s.rightGain)))
                << "length " << length << ", block " << b;
        }
    }
}

// The shelves' memory starts silent and the filters start flat: an impulse
// at unit gain without a low-pass comes out as it went in.
TEST(EarResponseFilters, StartFlatWithSilentMemory) {
    EarResponseFilters filters(kRate, 64);
    std::vector<float> impulse(64, 0.0f);
    impulse[0] = 1.0f;
    filters.process(impulse.data(), impulse.data());
    for (std::size_t n = 0; n < impulse.size(); ++n) {
        ASSERT_NEAR(filters.left()[n], impulse[n], 1e-6f) << n;
        ASSERT_NEAR(filters.right()[n], impulse[n], 1e-6f) << n;
    }
}

} // namespace
} // namespace tk::dsp
