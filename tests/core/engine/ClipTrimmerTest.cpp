/*
 * Checks cutting a clip between two points, given as fractions of its length, with optional fades
 * at both ends. The points become sample indices, the kept samples are copied for every channel,
 * and the fade gains are multiplied in; a cut that yields nothing returns an empty optional. Ramp
 * clips carry each sample's index as its value, so a kept sample shows where it came from. Clips
 * of constant ones show the fade gain directly.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <optional>
#include <vector>

#include "core/curves/ClipRatio.h"
#include "core/engine/ClipTrimmer.h"
#include "core/engine/IClipTrimmer.h"
#include "core/factory/IModelFactory.h"
#include "core/model/sound/AudioClip.h"
#include "core/platform/WorkBlocks.h"
#include "core/platform/WorkStopScope.h"
#include "support/core/Clips.h"
#include "support/dsp/Signals.h"

namespace tk::qel::core {
namespace {

using Channels = std::vector<std::vector<float>>;

// Sample i holds i (exact below 2^24); the right channel holds -i.
AudioClip ramp(std::size_t length, double rate = 48000.0, std::size_t channels = 2) {
    Channels data{dsp::test::ramp(length)};
    // Negating the second channel makes swapped or duplicated channels visible. Any count other
    // than 2 gives a mono clip.
    if (channels == 2)
        data.push_back(dsp::test::ramp(length, 0.0f, -1.0f));
    return test::clipOf(std::move(data), rate);
}

TEST(ClipTrimmer, TheFactoryMakesOne) {
    const std::unique_ptr<IClipTrimmer> trimmer = modelFactory().createClipTrimmer();
    const std::optional<AudioClip> trimmed = trimmer->trim(ramp(10), 0.5f, 1.0f, 0.0f, 0.0f);
    ASSERT_TRUE(trimmed);
    // Half of 10 samples puts the cut at sample 5, which the right channel stores as -5.
    EXPECT_EQ(trimmed->getChannel(1).front(), -5.0f);
}

TEST(ClipTrimmer, TheTrimPointsMayComeInEitherOrder) {
    const AudioClip clip = ramp(100);
    const std::optional<AudioClip> forward = ClipTrimmer().trim(clip, 0.2f, 0.8f, 0.0f, 0.0f);
    const std::optional<AudioClip> backward = ClipTrimmer().trim(clip, 0.8f, 0.2f, 0.0f, 0.0f);
    ASSERT_TRUE(forward && backward);
    // The points become samples 20 and 80, and the end is exclusive: 80 - 20 = 60 samples, the
    // last of them 79.
    ASSERT_EQ(forward->getNumSamples(), 60u);
    EXPECT_EQ(forward->getChannel(0).front(), 20.0f);
    EXPECT_EQ(forward->getChannel(0).back(), 79.0f);
    EXPECT_EQ(forward->getChannel(0), backward->getChannel(0));
    EXPECT_EQ(forward->getChannel(1), backward->getChannel(1));
}

TEST(ClipTrimmer, TheWholeRangeWithoutFadesCopiesTheClip) {
    const AudioClip clip = ramp(37, 44100.0);
    const std::optional<AudioClip> trimmed = ClipTrimmer().trim(clip, 0.0f, 1.0f, 0.0f, 0.0f);
    ASSERT_TRUE(trimmed);
    EXPECT_EQ(trimmed->getNumChannels(), 2u);
    EXPECT_EQ(trimmed->getSampleRate(), 44100.0);
    // Exact equality shows that a fade length of 0 leaves the samples unscaled.
    EXPECT_EQ(trimmed->getChannel(0), clip.getChannel(0));
    EXPECT_EQ(trimmed->getChannel(1), clip.getChannel(1));
}

TEST(ClipTrimmer, ASelectionWithoutSamplesGivesNoValue) {
    const AudioClip clip = ramp(100);
    const ClipTrimmer trimmer;
    EXPECT_FALSE(trimmer.trim(clip, 0.5f, 0.5f, 0.0f, 0.0f));
    EXPECT_FALSE(trimmer.trim(clip, 0.501f, 0.505f, 0.0f, 0.0f)); // both floor to sample 50
    // Both points clamp to 0, so the selection is empty even though they differ.
    EXPECT_FALSE(trimmer.trim(clip, -2.0f, -1.0f, 0.0f, 0.0f));
    EXPECT_FALSE(trimmer.trim(AudioClip(Channels{{}}, 48000.0), 0.0f, 1.0f, 0.0f, 0.0f));
    // Converting NaN to an integer is undefined in C++, so such points have to be dealt with
    // before an index is computed from them.
    const float nan = std::numeric_limits<float>::quiet_NaN();
    EXPECT_FALSE(trimmer.trim(clip, nan, nan, 0.0f, 0.0f));
}

TEST(ClipTrimmer, RatiosOutsideTheRangeAreClamped) {
    const std::optional<AudioClip> trimmed =
        ClipTrimmer().trim(ramp(10, 48000.0, 1), -1.0f, 2.0f, 0.0f, 0.0f);
    ASSERT_TRUE(trimmed);
    EXPECT_EQ(trimmed->getNumSamples(), 10u);
    EXPECT_EQ(trimmed->getNumChannels(), 1u);
}

TEST(ClipTrimmer, FadesRampFromZeroInAndDownToOneStepOut) {
    const AudioClip ones(Channels{std::vector<float>(100, 1.0f)}, 48000.0);
    const std::optional<AudioClip> trimmed = ClipTrimmer().trim(ones, 0.0f, 1.0f, 0.1f, 0.1f);
    ASSERT_TRUE(trimmed);
    const std::vector<float>& s = trimmed->getChannel(0);
    // Each fade covers 0.1 · 100 = 10 samples. The fade-in runs from 0 at sample 0 to 0.9 at
    // sample 9, and the fade-out from 1 at sample 90 to 0.1 at sample 99. The fade-out therefore
    // starts at full level and does not reach 0.
    for (std::size_t j = 0; j < 10; ++j) {
        EXPECT_FLOAT_EQ(s[j], static_cast<float>(j) / 10.0f) << j;
        EXPECT_FLOAT_EQ(s[90 + j], 1.0f - static_cast<float>(j) / 10.0f) << j;
    }
    for (std::size_t j = 10; j < 90; ++j)
        EXPECT_EQ(s[j], 1.0f) << j;
}

TEST(ClipTrimmer, OverlappingFadesMultiply) {
    const AudioClip ones(Channels{std::vector<float>(10, 1.0f)}, 48000.0);
    const std::optional<AudioClip> trimmed = ClipTrimmer().trim(ones, 0.0f, 1.0f, 1.0f, 1.0f);
    ASSERT_TRUE(trimmed);
    // Both fades span all 10 samples, so each sample gets the product of the two gains: 0 at
    // sample 0, 0.5 · 0.5 = 0.25 at sample 5 and 0.9 · 0.1 = 0.09 at sample 9.
    for (std::size_t j = 0; j < 10; ++j) {
        const float expected =
            (static_cast<float>(j) / 10.0f) * (1.0f - static_cast<float>(j) / 10.0f);
        EXPECT_NEAR(trimmed->getChannel(0)[j], expected, 1e-6f) << j;
    }
}

TEST(ClipTrimmer, FadeLengthsAreFractionsOfTheKeptPart) {
    // Keeps samples 50..99 (50 samples); a fade-in of 0.2 covers 10 of them.
    const AudioClip ones(Channels{std::vector<float>(100, 1.0f)}, 48000.0);
    const std::optional<AudioClip> trimmed = ClipTrimmer().trim(ones, 0.5f, 1.0f, 0.2f, 0.0f);
    ASSERT_TRUE(trimmed);
    ASSERT_EQ(trimmed->getNumSamples(), 50u);
    // Sample 9 is the last one faded, at 9/10. A fade measured on the whole clip would cover 20
    // samples and give 0.45 here.
    EXPECT_FLOAT_EQ(trimmed->getChannel(0)[9], 0.9f);
    EXPECT_EQ(trimmed->getChannel(0)[10], 1.0f);
    EXPECT_EQ(trimmed->getChannel(0)[49], 1.0f);
}

// Past 2^24 samples a 32-bit float no longer counts every sample: the cut
// must still land on the exact sample.
TEST(ClipTrimmer, AClipLongerThanTwoToTheTwentyFourSamplesCutsAtTheExactSample) {
    // This length has no exact float value and rounds to 16777220. Half of that is 8388610, one
    // sample later than the correct 8388609.
    const std::uint64_t length = (std::uint64_t{1} << 24) + 3; // 16777219
    std::vector<float> samples(length);
    // The remainder stays small enough to be exact as a float and differs between neighbouring
    // samples, so a cut that is one sample off shows in the values.
    for (std::uint64_t i = 0; i < length; ++i)
        samples[i] = static_cast<float>(i % 4096);
    const AudioClip clip(Channels{std::move(samples)}, 48000.0);

    const std::optional<AudioClip> secondHalf = ClipTrimmer().trim(clip, 0.5f, 1.0f, 0.0f, 0.0f);
    ASSERT_TRUE(secondHalf);
    const std::uint64_t first = length / 2; // floor(8388609.5)
    EXPECT_EQ(secondHalf->getNumSamples(), length - first);
    EXPECT_EQ(secondHalf->getChannel(0).front(), static_cast<float>(first % 4096));
    EXPECT_EQ(secondHalf->getChannel(0).back(), static_cast<float>((length - 1) % 4096));

    // A fade-out over the whole kept part ends one step above 0.
    const std::optional<AudioClip> faded = ClipTrimmer().trim(clip, 0.0f, 1.0f, 0.0f, 1.0f);
    ASSERT_TRUE(faded);
    ASSERT_EQ(faded->getNumSamples(), length);
    const float lastSample = static_cast<float>((length - 1) % 4096);
    // At the last sample the gain is 1 - (length - 1) / length = 1 / length. The sample itself is
    // 16777218 % 4096 = 2, so the expected product is tiny but not zero.
    EXPECT_FLOAT_EQ(faded->getChannel(0).back(),
                    static_cast<float>(lastSample * (1.0 / static_cast<double>(length))));
    EXPECT_EQ(faded->getChannel(0)[4095],
              static_cast<float>(4095.0 * (1.0 - 4095.0 / static_cast<double>(length))));
}

// The cut is made block by block: fades that start, end and overlap across
// block boundaries give each sample what the whole-sound formula gives it.
TEST(ClipTrimmer, FadesAcrossBlocksMatchTheWholeSoundFormula) {
    // The extra 1001 frames keep the length from being simply three blocks, so the cut does not
    // line up neatly with the block size.
    const AudioClip clip = ramp(3 * kWorkBlockFrames + 1001);
    const std::optional<AudioClip> trimmed = ClipTrimmer().trim(clip, 0.1f, 1.0f, 0.6f, 0.7f);
    ASSERT_TRUE(trimmed);
    // The range and fade lengths come from the shared ratio helpers, so this test checks the gains
    // and the block handling, not the rounding of the points.
    const auto [first, last] = trimmedRange(0.1f, 1.0f, clip.getNumSamples());
    const std::uint64_t length = last - first;
    // The fades take 0.6 and 0.7 of the kept part, so they overlap from about 30 % to 60 % of it.
    const std::uint64_t in = sampleIndexAt(0.6f, length);
    const std::uint64_t out = sampleIndexAt(0.7f, length);
    ASSERT_EQ(trimmed->getNumSamples(), length);
    for (std::size_t c = 0; c < 2; ++c) {
        for (std::uint64_t j = 0; j < length; ++j) {
            float expected = clip.getChannel(c)[first + j];
            // The fade-in comes first and its result is rounded to float before the fade-out is
            // applied. The comparison below is exact, so another order or a single combined gain
            // could differ in the last bit. The condition also keeps a fade of length 0 from
            // dividing by zero.
            if (j < in)
                expected = static_cast<float>(expected *
                                              (static_cast<double>(j) / static_cast<double>(in)));
            // The fade-out is no longer than the kept part, so the unsigned subtraction cannot
            // wrap around.
            if (j >= length - out)
                expected =
                    static_cast<float>(expected * (1.0 - static_cast<double>(j - (length - out)) /
                                                             static_cast<double>(out)));
            // ASSERT ends the test at the first mismatch, where EXPECT would report every wrong
            // sample of a long clip.
            ASSERT_EQ(trimmed->getChannel(c)[j], expected) << "channel " << c << " sample " << j;
        }
    }
}

// A cut asked to stop gives nothing, so its caller writes no partial file.
TEST(ClipTrimmer, ACutAskedToStopGivesNothing) {
    const AudioClip clip = ramp(3 * kWorkBlockFrames);
    // Declared before the scope that refers to it, so the flag outlives the scope.
    const std::atomic<bool> stop{true};
    // trim takes no stop argument. The flag reaches it through this scope, which has to be alive
    // during the call.
    const WorkStopScope scope(stop);
    // The selection is the whole clip and not empty, so the missing result can only come from the
    // stop flag.
    EXPECT_FALSE(ClipTrimmer().trim(clip, 0.0f, 1.0f, 0.1f, 0.1f));
}

} // namespace
} // namespace tk::qel::core
