/*
 * Tests how a binaural source turns gain, distance, direction, cutoff and delay into settings for
 * its two ears, and what the ears then do to the sound. Most tests drive the source block by block
 * beside two stand-alone ear processors that get hand-computed settings, and compare the signals.
 * Others compare it with a plain double-precision convolution, measure the slope of a delayed
 * straight line, or check which inputs are refused. Filters and delays carry over between blocks,
 * so blocks must run in order on the same objects. A fake database supplies the ear responses and
 * records the lookups.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "dsp/base/DspException.h"
#include "dsp/base/Factory.h"
#include "dsp/spatial/IBinauralVirtualSourceProcessor.h"
#include "dsp/spatial/IVirtualSourceProcessor.h"
#include "support/dsp/BlockViews.h"
#include "support/dsp/FakeHrtfDatabase.h"
#include "support/dsp/Signals.h"

namespace tk::dsp {
namespace {

using test::FakeHrtfDatabase;
using test::FakeResponse;

// Both the response length and the block length: the source takes exactly one response length of
// input per call.
constexpr std::size_t kT = 256;
constexpr double kBinauralVirtualSourceRate = 48000.0;

// A decaying random response pair: 40 taps, then silence.
FakeResponse shortResponses(float delay) {
    FakeResponse r{std::vector<float>(kT, 0.0f), std::vector<float>(kT, 0.0f), delay};
    // Different seeds give the ears different responses, so swapped ears would fail the
    // comparisons. The decay leaves the last of the 40 taps at about 2 % of its random value.
    const auto left = test::seededNoise(40, 41), right = test::seededNoise(40, 42);
    for (std::size_t k = 0; k < 40; ++k) {
        r.left[k] = left[k] * std::exp(-0.1f * float(k));
        r.right[k] = right[k] * std::exp(-0.1f * float(k));
    }
    return r;
}

// What one ear should be told for one block.
struct EarSettings {
    float gain;
    // In Hz; 0 means that the ear does not low-pass.
    float cutoff;
    // Gain of the low shelf, as a linear factor: below 1 it lowers the lows, above 1 it raises
    // them.
    float nearField;
    // In samples, to be reached at the end of the block. The first block starts at it without a
    // glide.
    float targetDelay;
};

struct BlockExpectation {
    std::function<void(IBinauralVirtualSourceProcessor&)> before; // setter calls before the block
    EarSettings left;
    EarSettings right;
};

// Runs the source block by block beside two stand-alone ear processors that are
// given the expected settings, and requires the same ear signals.
void expectEarsDrivenAs(FakeHrtfDatabase& database, const std::vector<BlockExpectation>& blocks) {
    const Factory factory;
    auto source = factory.createBinauralVirtualSourceProcessor(database);
    auto left = factory.createVirtualSourceProcessor(kT);
    auto right = factory.createVirtualSourceProcessor(kT);
    for (std::size_t b = 0; b < blocks.size(); ++b) {
        // The setters run before the block they belong to, and the source keeps its settings, so
        // an empty function checks that nothing drifts in a further block.
        blocks[b].before(*source);
        std::vector<float> x = test::seededNoise(kT, unsigned(50 + b));
        const BufferView ears = source->process(test::viewOf(x));
        ASSERT_EQ(ears.numChannels, 2u);
        ASSERT_EQ(ears.numFrames, kT);
        const auto gotLeft = test::channelOf(ears, 0), gotRight = test::channelOf(ears, 1);

        // The direction passed here is always straight ahead, whatever the source was set to, so
        // this helper only suits responses that ignore their direction. The pair stays in scope
        // until both ears have processed the block, because setHrir gets a bare pointer.
        const FakeResponse r = database.response(0.0f, 0.0f);
        for (auto [ear, settings, response] :
             {std::tuple{left.get(), blocks[b].left, r.left.data()},
              std::tuple{right.get(), blocks[b].right, r.right.data()}}) {
            ear->setHrir(response);
            ear->setGain(settings.gain);
            ear->setAbsorptionLowPassCutoff(settings.cutoff);
            ear->setNearFieldGain(settings.nearField);
            ear->setTargetDelaySamples(settings.targetDelay);
        }
        const auto wantLeft = test::channelOf(left->process(test::viewOf(x)));
        const auto wantRight = test::channelOf(right->process(test::viewOf(x)));
        for (std::size_t n = 0; n < kT; ++n) {
            ASSERT_NEAR(gotLeft[n], wantLeft[n], 1e-4f) << "left, block " << b << " sample " << n;
            ASSERT_NEAR(gotRight[n], wantRight[n], 1e-4f)
                << "right, block " << b << " sample " << n;
        }
    }
}

// In front, each ear is sideways from the line to the source, so at 1 m it is sqrt(1 + 0.0875^2) m
// away and the gain is about 0.996.
const float kFrontNearField = float(1.0 / std::sqrt(1.00765625));

TEST(BinauralVirtualSourceProcessor,
     AtOneMetreInFrontBothEarsGetUnitGainAndTheAirAbsorptionCutoff) {
    FakeHrtfDatabase database;
    database.response = [](float, float) { return shortResponses(0.0f); };
    // The air's cutoff is 20000 * exp(-0.05 * d) Hz, which gives 19024.6 at d = 1 m. An absorption
    // cutoff of 0 means none was asked for, so it does not win as the lower value.
    const EarSettings ear{1.0f, 19024.6f, kFrontNearField, 0.0f};
    expectEarsDrivenAs(database, {{[](IBinauralVirtualSourceProcessor& s) {
                                       s.setGain(1.0f);
                                       s.setDistance(1.0f);
                                       s.setAbsorptionLowPassCutoff(0.0f);
                                   },
                                   ear, ear},
                                  {[](IBinauralVirtualSourceProcessor&) {}, ear, ear}});
}

// One rule for turning source settings into ear settings. The ears' expected values are worked out
// by hand, and the second block in the test repeats them without any setter call.
struct LawCase {
    const char* name;
    std::function<void(IBinauralVirtualSourceProcessor&)> set;
    // Delay between the ears in samples, as the database reports it: positive values hold back the
    // right ear, negative ones the left.
    float responseDelay;
    EarSettings left;
    EarSettings right;
};

class SettingLaws : public ::testing::TestWithParam<LawCase> {};

TEST_P(SettingLaws, EachEarReceivesTheSettingsTheLawsGive) {
    const LawCase c = GetParam();
    FakeHrtfDatabase database;
    database.response = [delay = c.responseDelay](float, float) { return shortResponses(delay); };
    expectEarsDrivenAs(database, {{c.set, c.left, c.right},
                                  {[](IBinauralVirtualSourceProcessor&) {}, c.left, c.right}});
}

// Near-field gains d / sqrt(d^2 + a^2 -+ 2 a d) with a = 0.0875 m.
INSTANTIATE_TEST_SUITE_P(
    Laws, SettingLaws,
    ::testing::Values(LawCase{"distance below 0.3 m counts as 0.3 m",
                              [](IBinauralVirtualSourceProcessor& s) {
                                  // Only the gain and the shelf use the raised distance: 1 / 0.3,
                                  // and 0.3 / sqrt(0.09 + 0.00765625) = 0.3 / 0.3125 = 0.96. The
                                  // air's cutoff still follows the 0.1 m that was set, 20000 *
                                  // exp(-0.005) = 19900.25.
                                  s.setGain(1.0f);
                                  s.setDistance(0.1f);
                              },
                              0.0f,
                              {1.0f / 0.3f, 19900.25f, 0.96f, 0.0f},
                              {1.0f / 0.3f, 19900.25f, 0.96f, 0.0f}},
                      LawCase{"gain and distance combine",
                              [](IBinauralVirtualSourceProcessor& s) {
                                  // The ear gain is gain over distance, 2 / 4 = 0.5. Distance is
                                  // set first here, unlike in the other cases, so the result must
                                  // not depend on the order of the setters.
                                  s.setDistance(4.0f);
                                  s.setGain(2.0f);
                              },
                              0.0f,
                              {0.5f, 16374.62f, 4.0f / std::sqrt(16.00765625f), 0.0f},
                              {0.5f, 16374.62f, 4.0f / std::sqrt(16.00765625f), 0.0f}},
                      LawCase{"an absorption cutoff below the air's wins",
                              [](IBinauralVirtualSourceProcessor& s) {
                                  // The lower of the two cutoffs applies: 5000 is below the
                                  // 19024.6 of the air at 1 m.
                                  s.setGain(1.0f);
                                  s.setAbsorptionLowPassCutoff(5000.0f);
                                  s.setDistance(1.0f);
                              },
                              0.0f,
                              {1.0f, 5000.0f, kFrontNearField, 0.0f},
                              {1.0f, 5000.0f, kFrontNearField, 0.0f}},
                      LawCase{"far away the air's cutoff stops at 1 kHz",
                              [](IBinauralVirtualSourceProcessor& s) {
                                  // At 60 m the law would give 20000 * exp(-3), about 996 Hz, so
                                  // the floor of 1000 applies. That is below the 5000 asked for
                                  // and wins.
                                  s.setGain(1.0f);
                                  s.setAbsorptionLowPassCutoff(5000.0f);
                                  s.setDistance(60.0f);
                              },
                              0.0f,
                              {1.0f / 60.0f, 1000.0f, 60.0f / std::sqrt(3600.00765625f), 0.0f},
                              {1.0f / 60.0f, 1000.0f, 60.0f / std::sqrt(3600.00765625f), 0.0f}},
                      LawCase{"without distance or cutoff the ears do not low-pass",
                              [](IBinauralVirtualSourceProcessor& s) { s.setGain(1.0f); },
                              0.0f,
                              {1.0f, 0.0f, kFrontNearField, 0.0f},
                              {1.0f, 0.0f, kFrontNearField, 0.0f}},
                      LawCase{"a source on the right raises the right ear's lows",
                              [](IBinauralVirtualSourceProcessor& s) {
                                  // At 90 degrees the source lies on the axis through the ears, so
                                  // the root becomes a plain difference or sum: 1 - 0.0875 =
                                  // 0.9125 m to the right ear and 1.0875 m to the left. The ear
                                  // gain stays 1 for both, as it uses the distance to the head's
                                  // centre.
                                  s.setGain(1.0f);
                                  s.setDistance(1.0f);
                                  s.setAzimuth(90.0f);
                              },
                              0.0f,
                              {1.0f, 19024.6f, 1.0f / 1.0875f, 0.0f},
                              {1.0f, 19024.6f, 1.0f / 0.9125f, 0.0f}},
                      LawCase{"a source on the left raises the left ear's lows",
                              [](IBinauralVirtualSourceProcessor& s) {
                                  s.setGain(1.0f);
                                  s.setDistance(1.0f);
                                  s.setAzimuth(270.0f);
                              },
                              0.0f,
                              {1.0f, 19024.6f, 1.0f / 0.9125f, 0.0f},
                              {1.0f, 19024.6f, 1.0f / 1.0875f, 0.0f}},
                      LawCase{"a source overhead treats both ears alike",
                              [](IBinauralVirtualSourceProcessor& s) {
                                  // The azimuth of 90 degrees would favour the right ear, but at
                                  // full elevation nothing of it is left sideways, and both ears
                                  // get the value for the front.
                                  s.setGain(1.0f);
                                  s.setDistance(1.0f);
                                  s.setAzimuth(90.0f);
                                  s.setElevation(90.0f);
                              },
                              0.0f,
                              {1.0f, 19024.6f, kFrontNearField, 0.0f},
                              {1.0f, 19024.6f, kFrontNearField, 0.0f}},
                      LawCase{"a response delay of +100 delays only the right ear, by 64",
                              [](IBinauralVirtualSourceProcessor& s) {
                                  // The target delay of 10 applies to both ears. The response's
                                  // 100 is limited to 64 and added on the right only, which makes
                                  // 74.
                                  s.setGain(1.0f);
                                  s.setTargetDelaySamples(10.0f);
                              },
                              100.0f,
                              {1.0f, 0.0f, kFrontNearField, 10.0f},
                              {1.0f, 0.0f, kFrontNearField, 74.0f}},
                      LawCase{"a response delay of -20 delays only the left ear",
                              [](IBinauralVirtualSourceProcessor& s) {
                                  s.setGain(1.0f);
                                  s.setTargetDelaySamples(10.0f);
                              },
                              -20.0f,
                              {1.0f, 0.0f, kFrontNearField, 30.0f},
                              {1.0f, 0.0f, kFrontNearField, 10.0f}},
                      LawCase{"a non-finite response delay counts as none",
                              [](IBinauralVirtualSourceProcessor& s) {
                                  s.setGain(1.0f);
                                  s.setTargetDelaySamples(10.0f);
                              },
                              NAN,
                              {1.0f, 0.0f, kFrontNearField, 10.0f},
                              {1.0f, 0.0f, kFrontNearField, 10.0f}}),
    [](const auto& testCase) {
        // GoogleTest accepts only letters, digits and underscores in these names, and they must be
        // unique within the suite. Case names that differ only in punctuation would therefore
        // clash.
        std::string name = testCase.param.name;
        std::replace_if(
            name.begin(), name.end(),
            [](char ch) { return !std::isalnum(static_cast<unsigned char>(ch)); }, '_');
        return name;
    });

// A Doppler amount and the largest change of delay it allows, in samples per block of 256.
struct DopplerCase {
    float amount;
    float stepPerBlock;
};

class DopplerSteps : public ::testing::TestWithParam<DopplerCase> {};

TEST_P(DopplerSteps, TheDelayFollowsAJumpOfItsTargetByAtMostTheDopplerStepPerBlock) {
    const DopplerCase c = GetParam();
    FakeHrtfDatabase database;
    database.response = [](float, float) { return shortResponses(0.0f); };
    auto ear = [](float delay) { return EarSettings{1.0f, 0.0f, kFrontNearField, delay}; };
    std::vector<BlockExpectation> blocks;
    // The first block starts the delay at its target without a glide.
    blocks.push_back({[amount = c.amount](IBinauralVirtualSourceProcessor& s) {
                          s.setGain(1.0f);
                          s.setDopplerAmount(amount);
                          s.setTargetDelaySamples(40.0f);
                      },
                      ear(40.0f), ear(40.0f)});
    float current = 40.0f;
    for (int b = 0; b < 4; ++b) {
        // With a step of 256 the delay goes from 40 through 296, 552 and 808 to 1064, and the
        // nearer target then brings it back to 808. The stand-alone ears get these intermediate
        // values as their targets, so the limit is shown to lie in the source.
        current = std::min(current + c.stepPerBlock, 10040.0f);
        blocks.push_back(
            {[](IBinauralVirtualSourceProcessor& s) { s.setTargetDelaySamples(10040.0f); },
             ear(current), ear(current)});
    }
    // Towards a nearer target it moves back by the same step, and stops on it.
    current = std::max(current - c.stepPerBlock, 39.0f);
    blocks.push_back({[](IBinauralVirtualSourceProcessor& s) { s.setTargetDelaySamples(39.0f); },
                      ear(current), ear(current)});
    expectEarsDrivenAs(database, blocks);
}

// T * 2 * 171.5^min(x, 1) / 343 samples per block; 2 / 343 per sample below 0.
INSTANTIATE_TEST_SUITE_P(Amounts, DopplerSteps,
                         ::testing::Values(DopplerCase{0.0f, 256.0f * 2.0f / 343.0f},
                                           DopplerCase{-1.0f, 256.0f * 2.0f / 343.0f},
                                           DopplerCase{0.5f,
                                                       256.0f * 2.0f * std::sqrt(171.5f) / 343.0f},
                                           DopplerCase{1.0f, 256.0f}, DopplerCase{3.0f, 256.0f}));

TEST(BinauralVirtualSourceProcessor,
     WithinABlockTheDelayRampsLinearlySoItsChangePerSampleIsTheStepOverTheBlock) {
    // A straight line through a delay that grows by s per sample comes out
    // with slope (1 - s); Catmull-Rom reproduces straight lines exactly. A
    // one-tap response and a shelf gain of 1 keep the line intact: the
    // elevation of 90 degrees puts both ears at the same distance, with
    // near-field gain d / sqrt(d^2 + a^2), which is 1 only at infinity, so the
    // test sets the distance far enough for the shelf to be flat.
    FakeHrtfDatabase database;
    database.response = [](float, float) {
        FakeResponse r{std::vector<float>(kT, 0.0f), std::vector<float>(kT, 0.0f), 0.0f};
        r.left[0] = r.right[0] = 1.0f;
        return r;
    };
    const Factory factory;
    auto source = factory.createBinauralVirtualSourceProcessor(database);
    source->setElevation(90.0f);
    source->setDistance(1000.0f);
    source->setGain(1000.0f); // ear gain 1
    source->setAbsorptionLowPassCutoff(0.0f);
    source->setDopplerAmount(0.0f);
    source->setTargetDelaySamples(20.0f);

    // A power of two keeps all 1024 values of the line exact in float and below 1, so rounding of
    // the input does not blur the measured slope.
    const float slope = 1.0f / 1024.0f;
    std::vector<float> line(kT);
    std::vector<float> out;
    for (std::size_t b = 0; b < 4; ++b) {
        for (std::size_t n = 0; n < kT; ++n)
            line[n] = slope * float(b * kT + n);
        const BufferView ears = source->process(test::viewOf(line));
        out.insert(out.end(), ears.channels[0], ears.channels[0] + kT);
        // Set after the block, so block 0 still runs at the starting delay of 20 and the glide
        // begins with block 1. The target is too far to be reached in the three blocks left.
        source->setTargetDelaySamples(5000.0f);
    }
    // Block 0 holds 20 samples of delay; from block 1 on the delay grows by
    // 2 / 343 per sample. The output's slope shows it.
    const double perSample = 2.0 / 343.0;
    // The air cutoff at 1 km is 1 kHz: a low-pass, which passes a straight
    // line unchanged once its start-up has passed; compare slopes only.
    for (std::size_t n = kT + 8; n < 4 * kT; n += 37) {
        const double measured = (double(out[n + 1]) - double(out[n - 1])) / (2.0 * slope);
        EXPECT_NEAR(measured, 1.0 - perSample, 2e-3) << "sample " << n;
    }
}

// Plain references: the ear filters in double from rest, then a direct
// convolution and a whole-sample delay.
std::vector<double> referenceEarResponse(const std::vector<float>& h, double cutoff,
                                         double shelfGain) {
    std::vector<double> y(h.begin(), h.end());
    auto biquad = [&y](double b0, double b1, double b2, double a0, double a1, double a2) {
        double x1 = 0, x2 = 0, y1 = 0, y2 = 0;
        for (double& v : y) {
            const double out = (b0 * v + b1 * x1 + b2 * x2 - a1 * y1 - a2 * y2) / a0;
            // The histories must be moved on before v is overwritten, since v still holds the
            // input of this step.
            x2 = x1;
            x1 = v;
            y2 = y1;
            y1 = out;
            v = out;
        }
    };
    {
        // Second-order low-pass with a Q of 1 / sqrt(2). The cutoff must be above 0, as 0 would
        // make all three input coefficients zero and silence the response.
        const double w0 = 2 * M_PI * cutoff / kBinauralVirtualSourceRate, c = std::cos(w0),
                     alpha = std::sin(w0) / std::sqrt(2.0);
        biquad((1 - c) / 2, 1 - c, (1 - c) / 2, 1 + alpha, -2 * c, 1 - alpha);
    }
    {
        const double w0 = 2 * M_PI * 700.0 / kBinauralVirtualSourceRate, c = std::cos(w0),
                     alpha = std::sin(w0) / (2 * M_SQRT1_2);
        // The low shelf's gain at 0 Hz is A squared, so A is the root of the wanted linear factor.
        // High frequencies pass with gain 1.
        const double A = std::sqrt(shelfGain), sa = 2 * std::sqrt(A) * alpha;
        biquad(A * ((A + 1) - (A - 1) * c + sa), 2 * A * ((A - 1) - (A + 1) * c),
               A * ((A + 1) - (A - 1) * c - sa), (A + 1) + (A - 1) * c + sa,
               -2 * ((A - 1) + (A + 1) * c), (A + 1) + (A - 1) * c - sa);
    }
    return y;
}

TEST(BinauralVirtualSourceProcessor,
     WithAnUnchangingDirectionItIsPlainConvolutionWithTheResponsesPlusTheDelays) {
    FakeHrtfDatabase database;
    const FakeResponse responses = shortResponses(6.0f);
    database.response = [&](float, float) { return responses; };
    const Factory factory;
    auto source = factory.createBinauralVirtualSourceProcessor(database);
    source->setAzimuth(90.0f);
    source->setGain(1.5f);
    source->setDistance(2.0f);
    source->setTargetDelaySamples(100.0f);

    const std::size_t blocks = 8;
    const auto x = test::seededNoise(blocks * kT, 60);
    std::vector<float> left, right;
    for (std::size_t b = 0; b < blocks; ++b) {
        std::vector<float> block(x.begin() + long(b * kT), x.begin() + long((b + 1) * kT));
        const BufferView ears = source->process(test::viewOf(block));
        left.insert(left.end(), ears.channels[0], ears.channels[0] + kT);
        right.insert(right.end(), ears.channels[1], ears.channels[1] + kT);
    }

    // The laws at 2 m: the gain is 1.5 / 2 = 0.75 and the air's cutoff is about 18,097 Hz.
    const double gain = 1.5 / 2.0, cutoff = 20000.0 * std::exp(-0.1);
    struct Ear {
        const std::vector<float>& out;
        const std::vector<float>& h;
        double shelf;
        long delay;
    };
    // The right ear is nearer (2 m - head radius) and hears 6 samples later.
    for (const Ear& ear : {Ear{left, responses.left, 2.0 / 2.0875, 100},
                           Ear{right, responses.right, 2.0 / 1.9125, 106}}) {
        const auto h = referenceEarResponse(ear.h, cutoff, ear.shelf);
        for (long n = 0; n < long(x.size()); ++n) {
            double expected = 0.0;
            for (long k = 0; k < long(kT); ++k) {
                // Input before the first sample counts as silence, which matches a source that has
                // just been created.
                const long at = n - ear.delay - k;
                if (at >= 0)
                    expected += h[std::size_t(k)] * x[std::size_t(at)];
            }
            ASSERT_NEAR(ear.out[std::size_t(n)], gain * expected, 1e-4)
                << "delay " << ear.delay << " sample " << n;
        }
    }
}

TEST(BinauralVirtualSourceProcessor, ANewSourceIsSilentUntilItsGainIsSet) {
    FakeHrtfDatabase database;
    database.response = [](float, float) { return shortResponses(0.0f); };
    auto source = Factory().createBinauralVirtualSourceProcessor(database);
    std::vector<float> x = test::seededNoise(kT, 61);
    const BufferView ears = source->process(test::viewOf(x));
    for (std::size_t n = 0; n < kT; ++n) {
        // Exact zeros are required, so the gain must start at 0 and not glide down from another
        // value.
        ASSERT_EQ(ears.channels[0][n], 0.0f);
        ASSERT_EQ(ears.channels[1][n], 0.0f);
    }
}

TEST(BinauralVirtualSourceProcessor, LooksUpItsDirectionOncePerBlock) {
    FakeHrtfDatabase database;
    auto source = Factory().createBinauralVirtualSourceProcessor(database);
    source->setAzimuth(123.0f);
    source->setElevation(-12.0f);
    std::vector<float> x(kT, 0.0f);
    // Drops any lookups from creation or from the setters, so that only those made by process are
    // counted.
    database.lookups.clear();
    source->process(test::viewOf(x));
    ASSERT_EQ(database.lookups.size(), 1u);
    EXPECT_EQ(database.lookups[0][0], 123.0f);
    EXPECT_EQ(database.lookups[0][1], -12.0f);
}

TEST(BinauralVirtualSourceProcessor, RefusesInputsThatAreNotOneBlockOfTheResponseLength) {
    FakeHrtfDatabase database;
    auto source = Factory().createBinauralVirtualSourceProcessor(database);
    std::vector<float> shortBlock(kT - 1, 0.0f), longBlock(kT + 1, 0.0f);
    EXPECT_THROW(source->process(test::viewOf(shortBlock)), DspException);
    EXPECT_THROW(source->process(test::viewOf(longBlock)), DspException);
    EXPECT_THROW(source->process(BufferView{}), DspException);

    // A database that changes its response length would make the ears read
    // past its responses.
    database.response = [](float, float) {
        return FakeResponse{std::vector<float>(64, 0.0f), std::vector<float>(64, 0.0f), 0.0f};
    };
    // The block has the right length this time, so the exception can only come from the response,
    // which now has 64 samples where the source was created for 256.
    std::vector<float> block(kT, 0.0f);
    EXPECT_THROW(source->process(test::viewOf(block)), DspException);
}

TEST(VirtualSourceProcessor, ItsDelayLineReachesTheFarthestFourthOrderImageOfTheLargestRoom) {
    // Rooms are at most 30 m along each axis: the image (4 * 30 + 15, 15, 15) m
    // lies 136.66 m away, 19,124 samples at 343 m/s, plus up to 64 samples of
    // interaural delay. An impulse must come out that late, not earlier.
    const float farthest = 19188.0f;
    auto ear = Factory().createVirtualSourceProcessor(kT);
    std::vector<float> unit(kT, 0.0f);
    unit[0] = 1.0f;
    ear->setHrir(unit.data());
    ear->setGain(1.0f);
    // Set before the first block, so the delay starts here without a glide and the impulse gets
    // all of it.
    ear->setTargetDelaySamples(farthest);
    std::size_t peakAt = 0;
    float peak = 0.0f;
    // 80 blocks are 20,480 samples, enough to reach the peak, which belongs in block 74 at sample
    // 244: 74 * 256 + 244 = 19188.
    for (std::size_t b = 0; b < 80; ++b) {
        std::vector<float> block(kT, 0.0f);
        if (b == 0)
            block[0] = 1.0f;
        const BufferView out = ear->process(test::viewOf(block));
        for (std::size_t n = 0; n < kT; ++n)
            if (std::fabs(out.channels[0][n]) > peak) {
                peak = std::fabs(out.channels[0][n]);
                peakAt = b * kT + n;
            }
    }
    EXPECT_EQ(peakAt, std::size_t(farthest));
    EXPECT_NEAR(peak, 1.0f, 1e-3f);
}

TEST(VirtualSourceProcessor, RefusesInputsThatAreNotOneBlock) {
    auto ear = Factory().createVirtualSourceProcessor(32);
    std::vector<float> shortBlock(31, 0.0f);
    EXPECT_THROW(ear->process(test::viewOf(shortBlock)), DspException);
    EXPECT_THROW(ear->process(BufferView{}), DspException);
    // A block length of 1 is already refused when the processor is created, not at the first
    // block.
    EXPECT_THROW(Factory().createVirtualSourceProcessor(1), DspException);
}

} // namespace
} // namespace tk::dsp
