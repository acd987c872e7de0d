/*
 * Checks the binaural renderer end to end through its public render call. Most tests build a
 * source clip and a track of positions, render them through the shared fixture, and compare the
 * returned clip or the reports the observer collected. Expected values come from arithmetic
 * (frames per block, propagation delay), from comparing two or more renders that must agree or
 * differ, or from silence. The renderer is shared by the whole suite while the observer is new for
 * each test, so a render that left state behind could disturb the tests after it.
 */
#include "audio/BinauralRenderer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <functional>
#include <memory>
#include <numbers>
#include <random>
#include <stdexcept>
#include <utility>
#include <vector>

#include "audio/DefaultDspFactory.h"
#include "core/curves/SphericalPosition.h"
#include "core/model/gesture/RenderOptionsData.h"
#include "core/model/sound/AudioClip.h"
#include "core/rendering/IRenderObserver.h"
#include "support/dsp/Signals.h"

namespace tk::qel::audio {
namespace {

// Frames rendered for each track position. The length test relies on the same number: 72 positions
// give 72 * 256 = 18432 frames.
constexpr std::size_t kBlock = 256;

// Records every report and answers with `answer` (or throws when told to).
class RecordingObserver : public core::IRenderObserver {
public:
    // The report is stored before the throw, so a call that fails is still counted in `reports`.
    bool blockRendered(std::size_t done, std::size_t total) override {
        reports.emplace_back(done, total);
        if (throwOnCall)
            throw std::runtime_error("observer failed");
        return answer(done);
    }

    std::vector<std::pair<std::size_t, std::size_t>> reports;
    // The default answer lets the render run to its end; a test that wants to cancel replaces it
    // with one that returns false.
    std::function<bool(std::size_t)> answer = [](std::size_t) { return true; };
    bool throwOnCall = false;
};

// The first flag switches the direct sound and the next four the reflection orders one to four, so
// a call such as options(false, true, true, false, false) asks for first and second order
// reflections alone.
core::RenderOptionsData options(bool direct, bool first, bool second, bool third, bool fourth,
                                float doppler = 100.0f) {
    core::RenderOptionsData o;
    o.direct = direct;
    o.firstOrderReflections = first;
    o.secondOrderReflections = second;
    o.thirdOrderReflections = third;
    o.fourthOrderReflections = fourth;
    o.doppler = doppler;
    return o;
}

std::vector<float> noise(std::size_t frames, std::uint32_t seed) {
    return dsp::test::seededNoise(frames, seed, 0.5f);
}

// A source circling the listener at 2 m, one position per block.
std::vector<core::SphericalPosition> circle(std::size_t blocks) {
    std::vector<core::SphericalPosition> track(blocks);
    // The multiplication comes before the integer division, so the angles are spread over the full
    // circle and cut to whole degrees: 72 blocks give steps of 5, while 16 blocks give 0, 22, 45,
    // 67 and so on. With no blocks the loop never runs, so nothing is divided by zero.
    for (std::size_t i = 0; i < blocks; ++i)
        track[i] = {static_cast<float>(i * 360 / blocks), 10.0f, 2.0f};
    return track;
}

// Largest absolute sample in [begin, end). The end is clamped to the vector's size, so the default
// covers everything from `begin`, and an empty range gives 0. A test that expects silence
// therefore needs a range that really holds samples.
float peak(const std::vector<float>& x, std::size_t begin = 0, std::size_t end = SIZE_MAX) {
    float largest = 0.0f;
    for (std::size_t i = begin; i < std::min(end, x.size()); ++i)
        largest = std::max(largest, std::fabs(x[i]));
    return largest;
}

class BinauralRendererTest : public ::testing::Test {
protected:
    std::optional<core::AudioClip> render(const core::AudioClip& source,
                                          const std::vector<core::SphericalPosition>& track,
                                          const core::RenderOptionsData& o,
                                          float absorption = 0.3f) {
        // The three numbers after the track stay the same for every render made through the
        // fixture; a test that calls a renderer directly must repeat them to get comparable
        // output.
        return renderer->render(source, track, 6.0f, 3.0f, 8.0f, absorption, o, observer);
    }

    static std::unique_ptr<BinauralRenderer> sharedRenderer;
    // Runs once before the first test of the suite, so the renderer is built a single time and
    // reused by every test of this fixture.
    static void SetUpTestSuite() {
        sharedRenderer = std::make_unique<BinauralRenderer>(defaultDspFactory());
    }
    // Frees the renderer when the suite ends instead of leaving it to the destruction of statics
    // at program exit.
    static void TearDownTestSuite() { sharedRenderer.reset(); }

    // Not owning. googletest constructs a new fixture for each test after SetUpTestSuite has run,
    // so the shared renderer already exists when this is read.
    BinauralRenderer* renderer = sharedRenderer.get();
    RecordingObserver observer;
    const core::AudioClip monoNoise{{noise(4000, 1)}, 48000.0};
};

std::unique_ptr<BinauralRenderer> BinauralRendererTest::sharedRenderer;

// Both calls use the same observer, so the empty report list at the end shows that neither got as
// far as a first block.
TEST_F(BinauralRendererTest, AnEmptySourceOrTrackGivesNoValueWithoutCallingTheObserver) {
    const core::AudioClip empty({{}}, 48000.0);
    EXPECT_FALSE(render(empty, circle(4), options(true, true, false, false, false)).has_value());
    EXPECT_FALSE(render(monoNoise, {}, options(true, true, false, false, false)).has_value());
    EXPECT_TRUE(observer.reports.empty());
}

TEST_F(BinauralRendererTest, TheRenderIsAsLongAsTheTrackAndReportsEveryBlock) {
    const core::AudioClip source({noise(1000, 2)}, 48000.0);
    const auto result = render(source, circle(72), options(true, true, true, false, false));
    ASSERT_TRUE(result.has_value());
    EXPECT_EQ(result->getNumChannels(), 2u);
    EXPECT_EQ(result->getNumSamples(), 18432u);
    // Stops the test on a wrong count, because the loop below indexes the reports up to 71.
    ASSERT_EQ(observer.reports.size(), 72u);
    // Reports count finished blocks from one, so they run from (1, 72) to (72, 72).
    for (std::size_t i = 0; i < 72; ++i)
        EXPECT_EQ(observer.reports[i], std::make_pair(i + 1, std::size_t{72}));
    // The sound and its reflections ring out well before the end: past the
    // source's 1000 frames only silence was fed.
    EXPECT_GT(peak(result->getChannel(0), 0, 1000), 0.01f);
    // Frame 12000 lies 11000 frames after the source's end, about 229 ms at 48 kHz, which leaves
    // room for delays and reflections to die away.
    EXPECT_LT(peak(result->getChannel(0), 12000), 1e-6f);
    EXPECT_LT(peak(result->getChannel(1), 12000), 1e-6f);
}

TEST_F(BinauralRendererTest, TheResultHasTheSourcesSampleRate) {
    const core::AudioClip source({noise(600, 3)}, 44100.0);
    const auto result = render(source, circle(3), options(true, false, false, false, false));
    ASSERT_TRUE(result.has_value());
    EXPECT_EQ(result->getSampleRate(), 44100.0);
}

TEST_F(BinauralRendererTest, DirectSoundAndReflectionsAddUpToTheFullRender) {
    // The two paths are independent and summed: rendering them apart and
    // adding gives the full render; with the direct switch off only the
    // reflections remain.
    const auto track = circle(24);
    const auto both = render(monoNoise, track, options(true, true, true, false, false));
    const auto directOnly = render(monoNoise, track, options(true, false, false, false, false));
    const auto reflectionsOnly = render(monoNoise, track, options(false, true, true, false, false));
    ASSERT_TRUE(both && directOnly && reflectionsOnly);
    // Without this check a render with silent reflections would pass the sum below trivially.
    EXPECT_GT(peak(reflectionsOnly->getChannel(0)), 1e-3f);
    for (std::size_t c = 0; c < 2; ++c) {
        // Compared with a small tolerance, since adding floats in another order can round
        // differently.
        const auto& full = both->getChannel(c);
        for (std::size_t i = 0; i < full.size(); ++i)
            ASSERT_NEAR(full[i], directOnly->getChannel(c)[i] + reflectionsOnly->getChannel(c)[i],
                        1e-6f)
                << "channel " << c << " frame " << i;
    }
}

TEST_F(BinauralRendererTest, OrderSwitchesAndAbsorptionReachTheReflections) {
    const auto track = circle(12);
    const auto none = render(monoNoise, track, options(false, false, false, false, false));
    ASSERT_TRUE(none.has_value());
    // Exactly zero, not merely quiet: with every switch off nothing may be written into the
    // output.
    EXPECT_EQ(peak(none->getChannel(0)), 0.0f);
    EXPECT_EQ(peak(none->getChannel(1)), 0.0f);
    // Walls that absorb everything reflect nothing.
    const auto absorbed = render(monoNoise, track, options(false, true, true, true, true), 1.0f);
    ASSERT_TRUE(absorbed.has_value());
    // All four orders are on here, so the silence can only come from the absorption of 1.
    EXPECT_EQ(peak(absorbed->getChannel(0)), 0.0f);
    // Each order on its own contributes.
    const std::vector<core::RenderOptionsData> single = {
        options(false, true, false, false, false), options(false, false, true, false, false),
        options(false, false, false, true, false), options(false, false, false, false, true)};
    for (std::size_t k = 0; k < single.size(); ++k) {
        const auto order = render(monoNoise, track, single[k]);
        ASSERT_TRUE(order.has_value());
        // The threshold only has to tell sound from the exact silence checked above; `k + 1` turns
        // the index into the order's number.
        EXPECT_GT(peak(order->getChannel(0)), 1e-4f) << "order " << k + 1;
    }
}

TEST_F(BinauralRendererTest, TheDirectSoundArrivesAfterThePropagationDelayOnTheSourcesSide) {
    // An impulse from 3.43 m on the right reaches the ears about
    // 3.43 / 343 * 48000 = 480 samples later, louder at the right ear.
    std::vector<float> impulse(kBlock, 0.0f);
    impulse[0] = 1.0f;
    const core::AudioClip source({impulse}, 48000.0);
    // Eight blocks hold 2048 frames, enough for the delay of 480 and the response after it.
    const std::vector<core::SphericalPosition> track(8,
                                                     core::SphericalPosition{90.0f, 0.0f, 3.43f});
    const auto result = render(source, track, options(true, false, false, false, false));
    ASSERT_TRUE(result.has_value());
    const auto& left = result->getChannel(0);
    const auto& right = result->getChannel(1);
    // Stops ten frames short of the computed arrival, leaving a margin for rounding and
    // interpolation.
    EXPECT_LT(peak(right, 0, 470), 1e-6f);
    // If no sample passes the threshold, find_if returns the end and the onset becomes 2048, which
    // fails the upper bound below.
    const auto onset = static_cast<std::size_t>(
        std::find_if(right.begin(), right.end(), [](float s) { return std::fabs(s) > 1e-3f; }) -
        right.begin());
    EXPECT_GE(onset, 478u);
    EXPECT_LE(onset, 560u);
    EXPECT_GT(peak(right), 2.0f * peak(left));
}

TEST_F(BinauralRendererTest, AStereoSourceIsRenderedFromItsChannelAverage) {
    const std::vector<float> a = noise(3000, 4);
    const std::vector<float> b = noise(3000, 5);
    std::vector<float> average(a.size());
    for (std::size_t i = 0; i < a.size(); ++i)
        average[i] = (a[i] + b[i]) * 0.5f;
    const auto track = circle(16);
    const auto fromStereo =
        render(core::AudioClip({a, b}, 48000.0), track, options(true, true, false, false, false));
    const auto fromMono = render(core::AudioClip({average}, 48000.0), track,
                                 options(true, true, false, false, false));
    ASSERT_TRUE(fromStereo && fromMono);
    // Compared exactly, so the average built here has to equal the renderer's own mix to the last
    // bit.
    EXPECT_EQ(fromStereo->getChannel(0), fromMono->getChannel(0));
    EXPECT_EQ(fromStereo->getChannel(1), fromMono->getChannel(1));
}

TEST_F(BinauralRendererTest, TheSameInputsGiveIdenticalOutputAcrossRendersAndRenderers) {
    const auto track = circle(20);
    const auto o = options(true, true, true, true, false, 60.0f);
    const auto first = render(monoNoise, track, o);
    const auto second = render(monoNoise, track, o);
    // A renderer with no earlier renders: matching it shows that the shared one carries nothing
    // over from previous work.
    BinauralRenderer other(defaultDspFactory());
    RecordingObserver otherObserver;
    // Repeats the fixture's fixed arguments and its default absorption of 0.3, as this call
    // bypasses the helper.
    const auto third = other.render(monoNoise, track, 6.0f, 3.0f, 8.0f, 0.3f, o, otherObserver);
    ASSERT_TRUE(first && second && third);
    for (std::size_t c = 0; c < 2; ++c) {
        EXPECT_EQ(first->getChannel(c), second->getChannel(c));
        EXPECT_EQ(first->getChannel(c), third->getChannel(c));
    }
}

TEST_F(BinauralRendererTest, DopplerOnlyMattersWhileTheDistanceChanges) {
    std::vector<core::SphericalPosition> still(16, core::SphericalPosition{30.0f, 0.0f, 2.0f});
    // Half a metre further per block, from 2 m to 9.5 m. At 48 kHz a block lasts about 5.3 ms, so
    // the source recedes at roughly 94 m/s, fast enough for a clear shift yet below the speed of
    // sound.
    std::vector<core::SphericalPosition> receding = still;
    for (std::size_t i = 0; i < receding.size(); ++i)
        receding[i].distance = 2.0f + 0.5f * static_cast<float>(i);
    const auto direct = [](float doppler) {
        return options(true, false, false, false, false, doppler);
    };
    EXPECT_EQ(render(monoNoise, still, direct(0.0f))->getChannel(0),
              render(monoNoise, still, direct(100.0f))->getChannel(0));
    EXPECT_NE(render(monoNoise, receding, direct(0.0f))->getChannel(0),
              render(monoNoise, receding, direct(100.0f))->getChannel(0));
}

TEST_F(BinauralRendererTest, AnObserverThatCancelsOnTheFirstBlockEndsTheRenderWithNoValue) {
    observer.answer = [](std::size_t) { return false; };
    EXPECT_FALSE(render(monoNoise, circle(30), options(true, true, true, true, true)).has_value());
    // One report out of a possible 30 shows that the render stopped at the refusal instead of
    // finishing and dropping its result.
    EXPECT_EQ(observer.reports.size(), 1u);
}

TEST_F(BinauralRendererTest, AFailingRenderEndsWithNoValueInsteadOfThrowing) {
    observer.throwOnCall = true;
    // Declared outside the macro, which runs its statement in a scope of its own, so that the
    // result can be checked afterwards.
    std::optional<core::AudioClip> result;
    EXPECT_NO_THROW(result =
                        render(monoNoise, circle(4), options(true, true, false, false, false)));
    EXPECT_FALSE(result.has_value());
    // The renderer is still usable afterwards.
    observer.throwOnCall = false;
    EXPECT_TRUE(render(monoNoise, circle(4), options(true, true, false, false, false)).has_value());
}

TEST(DefaultDspFactoryTest, EveryCallReturnsTheSameFactory) {
    // Compares addresses, so two equal but separate factories would fail.
    EXPECT_EQ(&defaultDspFactory(), &defaultDspFactory());
}

} // namespace
} // namespace tk::qel::audio
