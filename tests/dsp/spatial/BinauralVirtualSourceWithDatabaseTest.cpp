/*
 * Sends impulses through the real binaural source and checks the cues that tell a listener where a
 * sound is: which ear is louder and which hears it first. The tests call impulseResponse, which
 * builds a fresh source for each direction, and then reduce each ear to an energy and an onset
 * index. The HRTF database is shared by the whole suite, so it has to exist before the first
 * source is built and outlive the last.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

#include "dsp/base/Factory.h"
#include "dsp/hrtf/HrtfPhase.h"
#include "dsp/hrtf/IHrtfDatabase.h"
#include "dsp/spatial/IBinauralVirtualSourceProcessor.h"
#include "support/dsp/BlockViews.h"
#include "support/dsp/DirectConvolution.h"

namespace tk::dsp {
namespace {

constexpr std::size_t kTaps = 256;

// The embedded minimum-phase set, built once for the suite (its triangulation
// is the expensive part).
class BinauralSourceOnTheDatabase : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        // The raw static pointer takes over ownership here, so TearDownTestSuite has to delete it.
        database_ = Factory().createHrtfDatabase(HrtfPhase::MinimumPhase).release();
    }
    static void TearDownTestSuite() {
        delete database_;
        database_ = nullptr;
    }

    struct Ears {
        std::vector<float> left, right;
    };

    // The response of a source at (azimuth, elevation), one metre away, to an
    // impulse: three blocks.
    static Ears impulseResponse(float azimuth, float elevation) {
        auto source = Factory().createBinauralVirtualSourceProcessor(*database_);
        source->setAzimuth(azimuth);
        source->setElevation(elevation);
        source->setGain(1.0f);
        source->setDistance(1.0f);
        Ears ears;
        for (int b = 0; b < 3; ++b) {
            // Only the first block carries the impulse. The two silent blocks let the rest of the
            // response come out, giving 3 * 256 = 768 samples per ear.
            std::vector<float> block(kTaps, 0.0f);
            if (b == 0)
                block[0] = 1.0f;
            const BufferView out = source->process(test::viewOf(block));
            ears.left.insert(ears.left.end(), out.channels[0], out.channels[0] + kTaps);
            ears.right.insert(ears.right.end(), out.channels[1], out.channels[1] + kTaps);
        }
        return ears;
    }

    static double energy(const std::vector<float>& x) {
        double e = 0.0;
        for (float v : x)
            e += double(v) * double(v);
        return e;
    }

    // First sample that reaches a tenth of the ear's own peak.
    static long onset(const std::vector<float>& x) {
        // The threshold follows the ear's own peak, so a quiet far ear is timed on the same terms
        // as a loud near one. A silent ear gives 0, because 0 >= 0 holds at the first sample; an
        // empty one gives -1.
        float peak = 0.0f;
        for (float v : x)
            peak = std::max(peak, std::fabs(v));
        for (std::size_t n = 0; n < x.size(); ++n)
            if (std::fabs(x[n]) >= 0.1f * peak)
                return long(n);
        return -1;
    }

    static IHrtfDatabase* database_;
};

IHrtfDatabase* BinauralSourceOnTheDatabase::database_ = nullptr;

struct Side {
    float azimuth;
    bool rightIsNearer;
};

class SourceSides : public BinauralSourceOnTheDatabase,
                    public ::testing::WithParamInterface<Side> {};

TEST_P(SourceSides, TheNearerEarIsLouderAndHearsEarlier) {
    const Side side = GetParam();
    const Ears ears = impulseResponse(side.azimuth, 0.0f);
    const auto& nearEar = side.rightIsNearer ? ears.right : ears.left;
    const auto& farEar = side.rightIsNearer ? ears.left : ears.right;
    // Energy is a squared quantity, so the factor 4 is 10 * log10(4) = 6.02 dB.
    EXPECT_GT(energy(nearEar), 4.0 * energy(farEar)) << "more than 6 dB louder";
    EXPECT_GE(onset(farEar) - onset(nearEar), 20) << "about half a millisecond earlier";
}

// Azimuth grows from the front towards the right, so 270 and 300 degrees lie on the left.
INSTANTIATE_TEST_SUITE_P(LeftAndRight, SourceSides,
                         ::testing::Values(Side{90.0f, true}, Side{270.0f, false},
                                           Side{60.0f, true}, Side{300.0f, false}));

TEST_F(BinauralSourceOnTheDatabase, ASourceInFrontReachesBothEarsAlike) {
    const Ears ears = impulseResponse(0.0f, 0.0f);
    // Within 3 dB: the measured head is not perfectly symmetric.
    EXPECT_NEAR(10.0 * std::log10(energy(ears.left) / energy(ears.right)), 0.0, 3.0);
    EXPECT_LE(std::abs(onset(ears.left) - onset(ears.right)), 2);
}

TEST_F(BinauralSourceOnTheDatabase, AMirroredAzimuthSwapsTheEarsLevels) {
    const Ears right = impulseResponse(70.0f, 20.0f);
    // 290 is 360 - 70, the same angle on the other side. Levels are compared near ear with near
    // ear, then far ear with far ear.
    const Ears left = impulseResponse(290.0f, 20.0f);
    // The dummy head is nearly symmetric: mirrored levels agree within 1.5 dB.
    EXPECT_NEAR(10.0 * std::log10(energy(right.right) / energy(left.left)), 0.0, 1.5);
    EXPECT_NEAR(10.0 * std::log10(energy(right.left) / energy(left.right)), 0.0, 1.5);
    // Both differences are far minus near, so they should match in sign as well as size.
    EXPECT_NEAR(double(onset(right.left) - onset(right.right)),
                double(onset(left.right) - onset(left.left)), 2.0);
}

} // namespace
} // namespace tk::dsp
