/*
 * Drives the presenters behind knobs, a toggle button, a stereo level meter and the source panel
 * through fake views, and checks what reaches the model and what reaches the view. Each test keeps
 * a view's shared state, moves the view into a presenter made by a factory, and then acts on
 * either side: a turn or click on the state, or a set on the value. The meter moves on when its
 * fake clock ticks, and the waveform is read when the queued work is run, so time and background
 * work advance under the test's control. The last test drives the sample cache alone, without a
 * presenter.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstddef>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "core/factory/IInspectorFactory.h"
#include "core/factory/IWidgetPresenterFactory.h"
#include "core/import/SourceSampleCache.h"
#include "core/model/gesture/Gesture.h"
#include "core/model/sound/AudioClip.h"
#include "core/model/sound/Sample.h"
#include "core/values/IPresenter.h"
#include "core/values/Value.h"
#include "support/RecordingValueListener.h"
#include "support/core/PresenterTestRoom.h"
#include "support/engine/FakeOutputLevel.h"
#include "support/platform/FakeAudioDecoder.h"
#include "support/platform/FakeClock.h"
#include "support/platform/FakeFileSystem.h"
#include "support/platform/QueuedWork.h"
#include "support/views/FakeButton.h"
#include "support/views/FakeKnob.h"
#include "support/views/FakeLabel.h"
#include "support/views/FakeLevelIndicator.h"
#include "support/views/FakeSourceWaveform.h"

namespace tk::qel::core {
namespace {

TEST(GestureMixKnobPresenterTest, TheKnobShowsTheValueAndSetsItOnEveryStepOfADrag) {
    Value<float> gain(-3.0f);
    test::RecordingValueListener<float> heard;
    gain.addListener(&heard);
    auto view = std::make_unique<test::FakeKnob>();
    auto knob = view->state();
    auto presenter = inspectorFactory().createGestureMixKnobPresenter(std::move(view), gain);
    // The starting value reaches the knob as soon as the presenter is made.
    EXPECT_EQ(knob->values, std::vector<float>{-3.0f});

    knob->turnTo(-2.0f);
    knob->turnTo(-1.0f);
    knob->turnTo(0.5f);
    knob->endDrag();
    // Three turns give three sets; the end of the drag adds no fourth.
    EXPECT_EQ(heard.values, (std::vector<float>{-2.0f, -1.0f, 0.5f}));

    gain.set(6.0f); // from elsewhere: the knob is not told
    // The count stays at the one value pushed at the start, so this presenter works one way after
    // that: from knob to value.
    EXPECT_EQ(knob->values.size(), 1u);

    presenter.reset();
    EXPECT_TRUE(knob->destroyed);
    // heard is declared after gain and is destroyed first, so it is taken off the list while both
    // still exist.
    gain.removeListener(&heard);
}

TEST(GestureDopplerKnobPresenterTest, DraggingTheKnobSetsTheDopplerAmountOnceWhenTheDragEnds) {
    Value<float> doppler(100.0f);
    test::RecordingValueListener<float> heard;
    doppler.addListener(&heard);
    auto view = std::make_unique<test::FakeKnob>();
    auto knob = view->state();
    auto presenter = inspectorFactory().createGestureDopplerKnobPresenter(std::move(view), doppler);
    EXPECT_EQ(knob->values, std::vector<float>{100.0f});

    // Turns through 90, 80, 70, 60, 50 and 40; these steps are exact in float, so the loop does
    // end on 40.
    for (float step = 90.0f; step >= 40.0f; step -= 10.0f)
        knob->turnTo(step);
    // Nothing may be heard during the drag: unlike the mix knob, this one holds the value back
    // until the drag ends.
    EXPECT_TRUE(heard.values.empty());
    knob->endDrag();
    EXPECT_EQ(heard.values, std::vector<float>{40.0f});

    // A drag that ends where it started changes nothing.
    knob->turnTo(55.0f);
    // Back at 40, which the value already holds, so the end of this drag must not be heard as a
    // change.
    knob->turnTo(40.0f);
    knob->endDrag();
    EXPECT_EQ(heard.values, std::vector<float>{40.0f});

    presenter.reset();
    EXPECT_TRUE(knob->destroyed);
    doppler.removeListener(&heard);
}

TEST(ToggleButtonPresenterTest, AClickInvertsTheSwitchAndTheButtonFollowsEveryChangeOfIt) {
    Value<bool> firstOrder(true);
    auto view = std::make_unique<test::FakeButton>();
    auto button = view->state();
    auto presenter =
        widgetPresenterFactory().createToggleButtonPresenter(std::move(view), firstOrder);
    EXPECT_EQ(button->toggleStates, std::vector<bool>{true});

    button->click();
    EXPECT_FALSE(firstOrder.get());
    button->click();
    EXPECT_TRUE(firstOrder.get());
    firstOrder.set(false); // a loaded room, say
    // One push at the start, one for each of the two clicks and one for the outside change: the
    // button is told of its own clicks through the switch as well.
    EXPECT_EQ(button->toggleStates, (std::vector<bool>{true, false, true, false}));

    presenter.reset();
    EXPECT_TRUE(button->destroyed);
    firstOrder.set(true); // no presenter left to hear it
}

TEST(MasterGainKnobPresenterTest, TheKnobSetsTheMasterGainAndFollowsItWhenItChangesElsewhere) {
    Value<float> masterGain(-6.0f);
    test::RecordingValueListener<float> heard;
    masterGain.addListener(&heard);
    auto view = std::make_unique<test::FakeKnob>();
    auto knob = view->state();
    auto presenter = inspectorFactory().createMasterGainKnobPresenter(std::move(view), masterGain);

    EXPECT_EQ(knob->values, std::vector<float>{-6.0f});
    knob->turnTo(-4.5f);
    knob->endDrag();
    EXPECT_EQ(knob->values.back(), -4.5f);
    // Unlike the gesture mix knob, this knob has to follow a change that it did not make itself.
    masterGain.set(3.0f); // a loaded room
    EXPECT_EQ(knob->values.back(), 3.0f);
    // Passing a value on to the knob must not set the gain again, so two changes are heard and no
    // echo.
    EXPECT_EQ(heard.values, (std::vector<float>{-4.5f, 3.0f}));

    // The count is taken before the presenter goes, so the set after it can be shown to push
    // nothing.
    const std::size_t shown = knob->values.size();
    presenter.reset();
    masterGain.set(0.0f);
    EXPECT_EQ(knob->values.size(), shown);
    masterGain.removeListener(&heard);
}

class MasterLevelPresenterTest : public ::testing::Test {
protected:
    // Makes new view states and a new presenter on each call, so a test may call it again with
    // other peaks. The three states are fetched before their owners are moved away.
    void build() {
        auto leftView = std::make_unique<test::FakeLevelIndicator>();
        auto rightView = std::make_unique<test::FakeLevelIndicator>();
        auto clockView = std::make_unique<test::FakeClock>();
        left = leftView->state();
        right = rightView->state();
        clock = clockView->state();
        presenter = inspectorFactory().createMasterLevelPresenter(
            std::move(leftView), std::move(rightView), std::move(clockView), meter);
    }

    // Declared before presenter, so the meter still exists while the presenter is destroyed.
    test::FakeOutputLevel meter;
    std::shared_ptr<test::FakeLevelIndicatorState> left;
    std::shared_ptr<test::FakeLevelIndicatorState> right;
    std::shared_ptr<test::FakeClock::State> clock;
    std::unique_ptr<IPresenter> presenter;
};

// The shown level is (20 * log10(peak) + 60) / 60, held between 0 and 1. A peak of 0.1 is -20 dB
// and gives 40 / 60, a peak of 0.5 is about -6 dB and gives about 0.9. A silent peak, whose
// logarithm has no finite value, and NaN both have to read 0.
TEST_F(MasterLevelPresenterTest, PeaksReadOnASixtyDecibelScale) {
    const struct {
        float peak;
        float shown;
    } cases[] = {
        {1.0f, 1.0f},
        {2.0f, 1.0f},    // above 0 dB
        {0.001f, 0.0f},  // -60 dB
        {0.0001f, 0.0f}, // below the floor
        {0.0f, 0.0f},
        {0.1f, 2.0f / 3.0f}, // -20 dB
        {0.5f, (20.0f * std::log10(0.5f) + 60.0f) / 60.0f},
        {std::numeric_limits<float>::quiet_NaN(), 0.0f},
    };
    for (const auto& c : cases) {
        meter.peaks = {c.peak, 0.0f};
        // A fresh presenter for each case shows its peak directly; with one presenter kept, the
        // slow fall from the case before would hide a lower peak.
        build();
        // One level is pushed during construction, before a tick has come.
        ASSERT_EQ(left->levels.size(), 1u) << c.peak;
        EXPECT_NEAR(left->levels[0], c.shown, 1e-6f) << c.peak;
        EXPECT_EQ(right->levels, std::vector<float>{0.0f});
    }
}

TEST_F(MasterLevelPresenterTest, TheMeterRisesAtOnceAndFallsByOneHundredTwentiethPerTick) {
    build();
    meter.peaks = {1.0f, 0.1f};
    // One tick is enough for a rise, from 0 to the full level.
    clock->tick();
    EXPECT_EQ(left->levels.back(), 1.0f);
    EXPECT_NEAR(right->levels.back(), 2.0f / 3.0f, 1e-6f);

    meter.peaks = {0.0f, 0.0f};
    for (int n = 1; n <= 119; ++n) {
        clock->tick();
        // After n ticks the level is 1 - n / 120, so the 119th leaves 1 / 120. The tolerance
        // allows for the rounding that adds up over repeated steps.
        ASSERT_NEAR(left->levels.back(), 1.0f - static_cast<float>(n) / 120.0f, 1e-5f) << n;
    }
    // The right side started at 2 / 3, which is 80 steps of 1 / 120, so it reached the floor long
    // before the left.
    EXPECT_NEAR(right->levels.back(), 0.0f, 1e-5f);
    clock->tick();
    // The 120th tick brings the level to about zero; one more takes up a rounding remainder, so
    // the exact comparisons with 0 can hold and the level is seen not to go below it.
    clock->tick();
    EXPECT_EQ(left->levels.back(), 0.0f);
    EXPECT_EQ(right->levels.back(), 0.0f);

    // A quieter peak during a fall only stops it where the fall meets it.
    meter.peaks = {1.0f, 0.0f};
    clock->tick();
    meter.peaks = {0.1f, 0.0f};
    // Sixty steps alone would fall to 0.5, but the peak of 0.1 reads 2 / 3, which the fall meets
    // after 40 ticks and then holds.
    for (int n = 0; n < 60; ++n)
        clock->tick();
    EXPECT_NEAR(left->levels.back(), 2.0f / 3.0f, 1e-6f);

    const std::size_t shown = left->levels.size();
    presenter.reset();
    // With the clock gone there is no tick left that could push a level.
    EXPECT_TRUE(clock->destroyed);
    EXPECT_EQ(left->levels.size(), shown);
    EXPECT_TRUE(left->destroyed && right->destroyed);
}

class SourcePanelTest : public ::testing::Test {
protected:
    test::PresenterTestRoom fixture;
    // Refers into fixture, which is declared first and so is built before this is bound.
    Room& room = fixture.room;
};

TEST_F(SourcePanelTest, TheFileNameIsTheImportedFilesNameOfTheGesturesSample) {
    Gesture& gesture = fixture.add("Bee", 60);
    // The first field is the name the label shows and the third is the one the gesture's sound
    // file value is matched against.
    room.addSample(Sample{"bee buzz.wav", 48000.0f, "a1.wav", 1});
    room.addSample(Sample{"chimes.aif", 48000.0f, "b2.wav", 2});
    auto view = std::make_unique<test::FakeLabel>();
    auto label = view->state();
    auto presenter = inspectorFactory().createSourceFileNameLabelPresenter(
        std::move(view), room, gesture.getSoundfileValue());
    gesture.getSoundfileValue().set("a1.wav");
    gesture.getSoundfileValue().set("b2.wav");
    gesture.getSoundfileValue().set("c3.wav"); // no such sample in the room
    // Four texts: empty at the start, two names found, then empty again for a file without a
    // sample.
    EXPECT_EQ(label->texts, (std::vector<std::string>{"", "bee buzz.wav", "chimes.aif", ""}));
    presenter.reset();
    EXPECT_TRUE(label->destroyed);
}

// Selecting a gesture never reads its sound on the message thread: the view
// says it loads until the background reading is run, and the file is decoded
// once for every view that shares the cache.
TEST_F(SourcePanelTest, TheWaveformIsReadInTheBackgroundAndShowsLoadingMeanwhile) {
    Gesture& gesture = fixture.add("Wind", 63);
    // Two channels with opposite signs, so swapped or merged channels would not compare equal.
    const AudioClip stereo({{0.1f, 0.2f, 0.3f}, {-0.1f, -0.2f, -0.3f}}, 48000.0);
    fixture.files->writeAudio(fixture.samplePath("wind.wav"), stereo);
    // The file exists but does not decode, which tests a failed reading, not a missing file.
    fixture.files->writeText(fixture.samplePath("broken.wav"), "not audio");
    auto decoder = std::make_unique<test::FakeAudioDecoder>(fixture.files);
    auto decoded = decoder->state();
    auto work = std::make_unique<test::QueuedWork>();
    // The cache takes ownership of the queue below, so this reference is the way left to run the
    // work; it stays valid as long as samples lives.
    test::QueuedWork& background = *work;
    SourceSampleCache samples(std::move(decoder), std::move(work));
    auto view = std::make_unique<test::FakeSourceWaveform>();
    auto waveform = view->state();
    auto presenter = inspectorFactory().createSourceWaveformPresenter(
        std::move(view), fixture.appData(), samples, room.getUuidValue(),
        gesture.getSoundfileValue());
    // A second holder of the same cache, as the trim overlay is.
    auto second = std::make_unique<test::FakeSourceWaveform>();
    auto secondWaveform = second->state();
    auto other = inspectorFactory().createSourceWaveformPresenter(
        std::move(second), fixture.appData(), samples, room.getUuidValue(),
        gesture.getSoundfileValue());

    using Shown = std::optional<std::vector<std::vector<float>>>;
    const Shown none = std::vector<std::vector<float>>{};
    // An empty optional means that a reading is under way, while an optional holding no channels
    // means that there is nothing to draw.
    const Shown loading = std::nullopt;
    const Shown both = std::vector<std::vector<float>>{stereo.getChannel(0), stereo.getChannel(1)};

    // Without an open room this pushes nothing: the history checked at the end goes from none
    // straight to the loading that open() brings.
    gesture.getSoundfileValue().set("wind.wav"); // no room open yet
    fixture.open();
    EXPECT_TRUE(decoded->decodedPaths.empty()) << "nothing is read on the caller's thread";
    EXPECT_EQ(waveform->waveforms.back(), loading);
    background.runAll();
    EXPECT_EQ(waveform->waveforms.back(), both);
    EXPECT_EQ(secondWaveform->waveforms.back(), both);
    EXPECT_EQ(decoded->decodedPaths.size(), 1u) << "one reading for both views";

    gesture.getSoundfileValue().set("broken.wav");
    // The failed reading turns loading into none, so a broken file looks the same as no file.
    background.runAll();
    gesture.getSoundfileValue().set(""); // still nothing: not told again
    gesture.getSoundfileValue().set("wind.wav");
    // The file is read afresh: asking for broken.wav in between gave up the clip held before.
    background.runAll();
    // Closing the room clears the waveform although the gesture still names wind.wav.
    room.getUuidValue().set(std::nullopt);

    EXPECT_EQ(waveform->waveforms,
              (std::vector<Shown>{none, loading, both, loading, none, loading, both, none}));
    // Three readings: wind.wav, broken.wav and wind.wav again. The failed one counts too.
    EXPECT_EQ(decoded->decodedPaths.size(), 3u);
    other.reset();
    presenter.reset();
    EXPECT_TRUE(waveform->destroyed);
}

// A reading asked for and replaced before it began is skipped, a file that
// failed is not read again until another is asked for, and only the newest
// request's reading reaches the listeners.
TEST(SourceSampleCacheTest, OnlyTheNewestRequestIsReadAndAFailureIsKept) {
    auto files = std::make_shared<test::FakeFileSystem>();
    files->writeAudio("/a.wav", AudioClip({{0.5f, 0.25f}}, 48000.0));
    auto decoder = std::make_unique<test::FakeAudioDecoder>(files);
    auto decoded = decoder->state();
    auto work = std::make_unique<test::QueuedWork>();
    test::QueuedWork& background = *work;
    SourceSampleCache cache(std::move(decoder), std::move(work));

    // An empty path is answered with no clip and starts no reading.
    EXPECT_EQ(cache.request(""), nullptr);
    EXPECT_EQ(cache.status(""), SourceSampleCache::Status::none);
    EXPECT_EQ(cache.request("/missing.wav"), nullptr);
    // Replaces the request above before the queue has run. Null here means not yet, so a caller
    // needs status() to tell loading from failed.
    EXPECT_EQ(cache.request("/a.wav"), nullptr);
    EXPECT_EQ(cache.status("/a.wav"), SourceSampleCache::Status::loading);
    // Status is kept for the newest request alone; a replaced path falls back to none, not failed.
    EXPECT_EQ(cache.status("/missing.wav"), SourceSampleCache::Status::none);
    background.runAll();
    EXPECT_EQ(decoded->decodedPaths, std::vector<std::string>{"/a.wav"})
        << "the replaced request was skipped";
    EXPECT_EQ(cache.getDecodeCount(), 1);
    const auto clip = cache.request("/a.wav");
    ASSERT_NE(clip, nullptr);
    EXPECT_EQ(clip->getChannel(0), (std::vector<float>{0.5f, 0.25f}));
    // The same pointer comes back, so holders share one clip and no work is queued.
    EXPECT_EQ(cache.request("/a.wav"), clip) << "held, not read again";

    EXPECT_EQ(cache.request("/missing.wav"), nullptr);
    background.runAll();
    EXPECT_EQ(cache.status("/missing.wav"), SourceSampleCache::Status::failed);
    EXPECT_EQ(cache.request("/missing.wav"), nullptr);
    EXPECT_EQ(background.pending(), 0u) << "a failure is kept while it is asked for";
    // One reading for a.wav and one failed try for missing.wav; the request repeated after the
    // failure adds none.
    EXPECT_EQ(cache.getDecodeCount(), 2);
}

} // namespace
} // namespace tk::qel::core
