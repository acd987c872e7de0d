/*
 * Pins down how audio clips are validated and read, how render passes are cut from them and added
 * up again, and how decibel conversion and the core exceptions behave. A clip is built from a list
 * of channels and a rate; makeRenderPassClip takes one channel out of it, and sumRenderPasses adds
 * two such clips. Both give an optional, which is empty when a WorkStopScope with a raised flag is
 * in force. Sample values are mostly compared for exact equality, so a change in the arithmetic
 * can fail a test even when the difference is inaudible.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <cstddef>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/model/errors/InvalidAudioClipException.h"
#include "core/model/errors/InvalidSampleRateException.h"
#include "core/model/errors/OutOfRangeException.h"
#include "core/model/errors/PlayerNotFoundException.h"
#include "core/model/sound/AudioClip.h"
#include "core/model/sound/Gain.h"
#include "core/platform/WorkBlocks.h"
#include "core/platform/WorkStopScope.h"

namespace tk::qel::core {
namespace {

using Channels = std::vector<std::vector<float>>;

// Returns the text of the exception the action throws. A normal return gives a marker text
// instead, so a missing throw shows up as a plain mismatch in the caller's comparison. Only types
// derived from std::exception are caught.
std::string messageOf(const std::function<void()>& action) {
    try {
        action();
    } catch (const std::exception& e) {
        return e.what();
    }
    return "(nothing thrown)";
}

TEST(AudioClip, HoldsItsChannelsAndRate) {
    const AudioClip clip(Channels{{0.1f, 0.2f, 0.3f}, {-0.1f, -0.2f, -0.3f}}, 44100.0);
    EXPECT_EQ(clip.getNumChannels(), 2u);
    EXPECT_EQ(clip.getNumSamples(), 3u);
    EXPECT_EQ(clip.getSampleRate(), 44100.0);
    EXPECT_EQ(clip.getChannel(1), (std::vector<float>{-0.1f, -0.2f, -0.3f}));
    EXPECT_DOUBLE_EQ(clip.getDuration(), 3.0 / 44100.0);
    EXPECT_FALSE(clip.isEmpty());
}

// Emptiness is about samples, not channels: two channels of equal length 0 satisfy the rules,
// whereas a list with no channels is refused at construction.
TEST(AudioClip, ChannelsOfLengthZeroMakeAValidEmptyClip) {
    const AudioClip clip(Channels{{}, {}}, 48000.0);
    EXPECT_TRUE(clip.isEmpty());
    EXPECT_EQ(clip.getNumSamples(), 0u);
    EXPECT_EQ(clip.getDuration(), 0.0);
}

// Two samples divided by a rate of -2 give -1 second. A negative rate passes the check that turns
// zero away.
TEST(AudioClip, ANegativeRateIsAcceptedAndGivesANegativeDuration) {
    const AudioClip clip(Channels{{0.0f, 0.0f}}, -2.0);
    EXPECT_EQ(clip.getDuration(), -1.0);
}

// One row of the table below: the label for the trace, the constructor's two arguments and the
// exact message expected.
struct InvalidClipCase {
    const char* what;
    Channels channels;
    double rate;
    const char* message;
};

// The rate is checked before the channel count: the first row breaks both rules and must report
// the rate. A rate of -0.0 compares equal to 0.0, so it is refused the same way.
TEST(AudioClip, ConstructionRefusesBrokenInvariantsWithTheFirstFailingTestsMessage) {
    const std::vector<InvalidClipCase> cases = {
        {"rate 0 with three channels reports the rate", Channels{{1}, {1}, {1}}, 0.0,
         "AudioClip sample rate must not be zero"},
        {"rate -0 counts as 0", Channels{{1}}, -0.0, "AudioClip sample rate must not be zero"},
        {"no channels", Channels{}, 48000.0, "AudioClip must have exactly one or two channels"},
        {"three channels", Channels{{1}, {1}, {1}}, 48000.0,
         "AudioClip must have exactly one or two channels"},
        {"10 and 11 samples", Channels{std::vector<float>(10), std::vector<float>(11)}, 48000.0,
         "AudioClip channels must have equal length"},
    };
    for (const InvalidClipCase& c : cases) {
        SCOPED_TRACE(c.what);
        try {
            // Construction should throw, so the failure after it is reached only when a broken
            // clip was accepted. That failure is not fatal, and the remaining rows still run.
            const AudioClip clip(c.channels, c.rate);
            ADD_FAILURE() << "nothing thrown";
        } catch (const InvalidAudioClipException& e) {
            EXPECT_EQ(std::string(e.what()), c.message);
        }
    }
}

// With two channels the valid indexes are 0 and 1, so 2 is the first one refused.
TEST(AudioClip, AChannelIndexPastTheCountThrowsOutOfRange) {
    const AudioClip clip(Channels{{1}, {2}}, 48000.0);
    EXPECT_THROW((void)clip.getChannel(2), OutOfRangeException);
    EXPECT_EQ(messageOf([&] { (void)clip.getChannel(2); }), "AudioClip channel index out of range");
}

TEST(AudioClip, ARenderPassScalesOneChannelByOneOverTheChannelCount) {
    // Channel 0 holds 9.0 so that reading the wrong channel would show. The factor for stereo is
    // 1/2, which turns 0.5 and -1.0 into 0.25 and -0.5.
    const AudioClip stereo(Channels{{9.0f, 9.0f}, {0.5f, -1.0f}}, 44100.0);
    const AudioClip pass = makeRenderPassClip(stereo, 1).value();
    EXPECT_EQ(pass.getNumChannels(), 1u);
    EXPECT_EQ(pass.getSampleRate(), 44100.0);
    EXPECT_EQ(pass.getChannel(0), (std::vector<float>{0.25f, -0.5f}));

    // A mono clip has the factor 1, so its samples come through unchanged.
    const AudioClip mono(Channels{{0.3f, -0.7f}}, 48000.0);
    EXPECT_EQ(makeRenderPassClip(mono, 0).value().getChannel(0), mono.getChannel(0));
}

// A bad index throws, while the empty optional is what a stopped pass gives; callers can tell the
// two apart.
TEST(AudioClip, ARenderPassOfAMissingChannelThrowsOutOfRange) {
    const AudioClip mono(Channels{{0.3f}}, 48000.0);
    EXPECT_EQ(messageOf([&] { (void)makeRenderPassClip(mono, 1); }),
              "AudioClip channel index out of range");
}

// The inputs differ in channel count, length and rate at once: 1 channel of 100 samples at 48000
// against 2 channels of 80 at 44100. The sum has 2 channels, 100 samples and the rate of the first
// argument, with no resampling.
TEST(AudioClip, SummingPassesTakesTheLargerShapeTheFirstRateAndZerosPastAShorterInput) {
    std::vector<float> first(100);
    for (std::size_t i = 0; i < first.size(); ++i)
        first[i] = 0.01f * static_cast<float>(i);
    std::vector<float> left(80, 0.5f);
    std::vector<float> right(80, -0.25f);
    const AudioClip mono(Channels{first}, 48000.0);
    const AudioClip stereo(Channels{left, right}, 44100.0);

    const AudioClip sum = sumRenderPasses(mono, stereo).value();
    ASSERT_EQ(sum.getNumChannels(), 2u);
    ASSERT_EQ(sum.getNumSamples(), 100u);
    EXPECT_EQ(sum.getSampleRate(), 48000.0);
    for (std::size_t i = 0; i < 100; ++i) {
        SCOPED_TRACE(i);
        // At sample 10 both inputs count, 0.1 + 0.5; at sample 90 only the mono ramp is left.
        // Channel 1 has no mono part, so it falls to 0 from sample 80 on.
        EXPECT_EQ(sum.getChannel(0)[i], i < 80 ? first[i] + 0.5f : first[i]);
        EXPECT_EQ(sum.getChannel(1)[i], i < 80 ? -0.25f : 0.0f);
    }
}

TEST(AudioClip, TwoHalfPassesOfAStereoSoundAddUpToItsMonoSum) {
    // The first sample gives 0.5 / 2 + 0.25 / 2 = 0.375. These values and their halves are exact
    // in binary, which is why exact equality works here.
    const AudioClip stereo(Channels{{0.5f, 1.0f, -0.25f}, {0.25f, -1.0f, 0.75f}}, 48000.0);
    const AudioClip sum =
        sumRenderPasses(*makeRenderPassClip(stereo, 0), *makeRenderPassClip(stereo, 1)).value();
    ASSERT_EQ(sum.getNumChannels(), 1u);
    EXPECT_EQ(sum.getChannel(0), (std::vector<float>{0.375f, 0.0f, 0.25f}));
}

// Longer than several blocks of the copy, not a whole number of them.
std::vector<float> longNoise(std::size_t salt) {
    // The 77 extra frames form a tail after two full blocks, so a loop that drops the remainder is
    // caught.
    std::vector<float> samples(2 * kWorkBlockFrames + 77);
    // The remainder lies in 0 to 2000, which maps to -1.0 to 1.0. The salt shifts the sequence so
    // that channels differ: salt 1 starts at 677, or about -0.323.
    for (std::size_t i = 0; i < samples.size(); ++i)
        samples[i] = static_cast<float>((i * 7919 + salt * 104729) % 2001) / 1000.0f - 1.0f;
    return samples;
}

TEST(AudioClip, PassesAndTheirSumOfASoundOfManyBlocksMissNoSample) {
    const AudioClip stereo(Channels{longNoise(1), longNoise(2)}, 48000.0);
    const AudioClip left = makeRenderPassClip(stereo, 0).value();
    const AudioClip right = makeRenderPassClip(stereo, 1).value();
    // The second pass is shorter: its sum is the first's past its end.
    const AudioClip shortRight(
        Channels{std::vector<float>(right.getChannel(0).begin(), right.getChannel(0).end() - 100)},
        48000.0);
    const AudioClip sum = sumRenderPasses(left, shortRight).value();
    ASSERT_EQ(sum.getNumSamples(), stereo.getNumSamples());
    const std::size_t end = shortRight.getNumSamples();
    // The fatal assertions end the test at the first wrong sample and print its index, instead of
    // reporting a failure for each sample after it.
    for (std::size_t i = 0; i < stereo.getNumSamples(); ++i) {
        const float l = stereo.getChannel(0)[i] * 0.5f;
        const float r = stereo.getChannel(1)[i] * 0.5f;
        ASSERT_EQ(left.getChannel(0)[i], l) << i;
        ASSERT_EQ(sum.getChannel(0)[i], i < end ? 0.0f + l + r : 0.0f + l) << i;
    }
}

TEST(AudioClip, APassOrASumAskedToStopGivesNothing) {
    const AudioClip stereo(Channels{longNoise(1), longNoise(2)}, 48000.0);
    const AudioClip pass(Channels{longNoise(3)}, 48000.0);
    // The flag is raised before either call and declared before the scope that refers to it, so it
    // outlives that scope.
    const std::atomic<bool> stop{true};
    const WorkStopScope scope(stop);
    EXPECT_FALSE(makeRenderPassClip(stereo, 0));
    EXPECT_FALSE(sumRenderPasses(pass, pass));
}

// An empty optional becomes a null pointer, so the result of a stopped pass can be handed on
// without a check in between.
TEST(AudioClip, MakingASharedClipOfNothingGivesNull) {
    EXPECT_EQ(makeSharedAudioClip(std::nullopt), nullptr);
    const auto shared = makeSharedAudioClip(AudioClip(Channels{{0.5f}}, 48000.0));
    ASSERT_NE(shared, nullptr);
    EXPECT_EQ(shared->getChannel(0), std::vector<float>{0.5f});
}

// EXPECT_THROW also accepts a derived type, so naming the standard base proves the inheritance.
// The second half checks that the text reaches what() unchanged.
TEST(CoreExceptions, EachCarriesItsMessageAndDerivesFromItsStandardBase) {
    EXPECT_THROW(throw OutOfRangeException("gesture index out of range"), std::out_of_range);
    EXPECT_THROW(throw InvalidAudioClipException("x"), std::invalid_argument);
    EXPECT_THROW(throw InvalidSampleRateException("x"), std::invalid_argument);
    EXPECT_THROW(throw PlayerNotFoundException("x"), std::runtime_error);

    EXPECT_EQ(messageOf([] { throw OutOfRangeException("gesture index out of range"); }),
              "gesture index out of range");
    EXPECT_EQ(messageOf([] {
                  throw InvalidSampleRateException("Resampler sample rates must be positive");
              }),
              "Resampler sample rates must be positive");
    EXPECT_EQ(messageOf([] { throw PlayerNotFoundException("no player is bound to the gesture"); }),
              "no player is bound to the gesture");
}

// The conversion is 10^(dB / 20) and its inverse: -6 dB gives about 0.501187, and a level of 10
// gives 20 dB. The second argument of linearToDecibels is the floor in decibels.
TEST(Gain, DecibelsConvertToLinearAndBackAboveTheFloor) {
    EXPECT_NEAR(Gain::decibelsToLinear(-6.0), 0.501187, 1e-6);
    EXPECT_DOUBLE_EQ(Gain::decibelsToLinear(0.0), 1.0);
    EXPECT_DOUBLE_EQ(Gain::linearToDecibels(1.0, -60.0), 0.0);
    EXPECT_NEAR(Gain::linearToDecibels(10.0, -60.0), 20.0, 1e-12);
    EXPECT_NEAR(Gain::linearToDecibels(Gain::decibelsToLinear(-17.5), -60.0), -17.5, 1e-12);
}

// Zero and negative levels have no finite logarithm, so they give the floor. A floor of -60 dB is
// a level of 0.001; 0.0011 is about -59.2 dB and stays just above it.
TEST(Gain, LevelsAtOrBelowTheFloorGiveTheFloor) {
    EXPECT_EQ(Gain::linearToDecibels(0.0, -60.0), -60.0);
    EXPECT_EQ(Gain::linearToDecibels(-0.5, -60.0), -60.0);
    EXPECT_EQ(Gain::linearToDecibels(Gain::decibelsToLinear(-60.0), -60.0), -60.0);
    EXPECT_GT(Gain::linearToDecibels(0.0011, -60.0), -60.0);
}

} // namespace
} // namespace tk::qel::core
