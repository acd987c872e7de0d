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
#include "core/model/AudioClip.h"
#include "core/model/Gesture.h"
#include "core/model/Sample.h"
#include "core/values/IPresenter.h"
#include "core/values/Value.h"
#include "support/RecordingValueListener.h"
#include "support/core/PresenterTestRoom.h"
#include "support/engine/FakeOutputLevel.h"
#include "support/platform/FakeAudioDecoder.h"
#include "support/platform/FakeClock.h"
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
    EXPECT_EQ(knob->values, std::vector<float>{-3.0f});

    knob->turnTo(-2.0f);
    knob->turnTo(-1.0f);
    knob->turnTo(0.5f);
    knob->endDrag();
    EXPECT_EQ(heard.values, (std::vector<float>{-2.0f, -1.0f, 0.5f}));

    gain.set(6.0f); // from elsewhere: the knob is not told
    EXPECT_EQ(knob->values.size(), 1u);

    presenter.reset();
    EXPECT_TRUE(knob->destroyed);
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

    for (float step = 90.0f; step >= 40.0f; step -= 10.0f)
        knob->turnTo(step);
    EXPECT_TRUE(heard.values.empty());
    knob->endDrag();
    EXPECT_EQ(heard.values, std::vector<float>{40.0f});

    // A drag that ends where it started changes nothing.
    knob->turnTo(55.0f);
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
    masterGain.set(3.0f); // a loaded room
    EXPECT_EQ(knob->values.back(), 3.0f);
    EXPECT_EQ(heard.values, (std::vector<float>{-4.5f, 3.0f}));

    const std::size_t shown = knob->values.size();
    presenter.reset();
    masterGain.set(0.0f);
    EXPECT_EQ(knob->values.size(), shown);
    masterGain.removeListener(&heard);
}

class MasterLevelPresenterTest : public ::testing::Test {
protected:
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

    test::FakeOutputLevel meter;
    std::shared_ptr<test::FakeLevelIndicatorState> left;
    std::shared_ptr<test::FakeLevelIndicatorState> right;
    std::shared_ptr<test::FakeClock::State> clock;
    std::unique_ptr<IPresenter> presenter;
};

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
        build();
        ASSERT_EQ(left->levels.size(), 1u) << c.peak;
        EXPECT_NEAR(left->levels[0], c.shown, 1e-6f) << c.peak;
        EXPECT_EQ(right->levels, std::vector<float>{0.0f});
    }
}

TEST_F(MasterLevelPresenterTest, TheMeterRisesAtOnceAndFallsByOneHundredTwentiethPerTick) {
    build();
    meter.peaks = {1.0f, 0.1f};
    clock->tick();
    EXPECT_EQ(left->levels.back(), 1.0f);
    EXPECT_NEAR(right->levels.back(), 2.0f / 3.0f, 1e-6f);

    meter.peaks = {0.0f, 0.0f};
    for (int n = 1; n <= 119; ++n) {
        clock->tick();
        ASSERT_NEAR(left->levels.back(), 1.0f - static_cast<float>(n) / 120.0f, 1e-5f) << n;
    }
    EXPECT_NEAR(right->levels.back(), 0.0f, 1e-5f);
    clock->tick();
    clock->tick();
    EXPECT_EQ(left->levels.back(), 0.0f);
    EXPECT_EQ(right->levels.back(), 0.0f);

    // A quieter peak during a fall only stops it where the fall meets it.
    meter.peaks = {1.0f, 0.0f};
    clock->tick();
    meter.peaks = {0.1f, 0.0f};
    for (int n = 0; n < 60; ++n)
        clock->tick();
    EXPECT_NEAR(left->levels.back(), 2.0f / 3.0f, 1e-6f);

    const std::size_t shown = left->levels.size();
    presenter.reset();
    EXPECT_TRUE(clock->destroyed);
    EXPECT_EQ(left->levels.size(), shown);
    EXPECT_TRUE(left->destroyed && right->destroyed);
}

class SourcePanelTest : public ::testing::Test {
protected:
    test::PresenterTestRoom fixture;
    Room& room = fixture.room;
};

TEST_F(SourcePanelTest, TheFileNameIsTheImportedFilesNameOfTheGesturesSample) {
    Gesture& gesture = fixture.add("Bee", 60);
    room.addSample(Sample{"bee buzz.wav", 48000.0f, "a1.wav", 1});
    room.addSample(Sample{"chimes.aif", 48000.0f, "b2.wav", 2});
    auto view = std::make_unique<test::FakeLabel>();
    auto label = view->state();
    auto presenter = inspectorFactory().createSourceFileNameLabelPresenter(
        std::move(view), room, gesture.getSoundfileValue());
    gesture.getSoundfileValue().set("a1.wav");
    gesture.getSoundfileValue().set("b2.wav");
    gesture.getSoundfileValue().set("c3.wav"); // no such sample in the room
    EXPECT_EQ(label->texts, (std::vector<std::string>{"", "bee buzz.wav", "chimes.aif", ""}));
    presenter.reset();
    EXPECT_TRUE(label->destroyed);
}

TEST_F(SourcePanelTest, TheWaveformHoldsEverySampleOfTheStoredSoundOneArrayPerChannel) {
    Gesture& gesture = fixture.add("Wind", 63);
    const AudioClip stereo({{0.1f, 0.2f, 0.3f}, {-0.1f, -0.2f, -0.3f}}, 48000.0);
    fixture.files->writeAudio(fixture.samplePath("wind.wav"), stereo);
    fixture.files->writeText(fixture.samplePath("broken.wav"), "not audio");
    auto view = std::make_unique<test::FakeSourceWaveform>();
    auto waveform = view->state();
    auto presenter = inspectorFactory().createSourceWaveformPresenter(
        std::move(view), fixture.appData(), std::make_unique<test::FakeAudioDecoder>(fixture.files),
        room.getUuidValue(), gesture.getSoundfileValue());

    gesture.getSoundfileValue().set("wind.wav"); // no room open yet
    fixture.open();
    gesture.getSoundfileValue().set("broken.wav");
    gesture.getSoundfileValue().set("");
    gesture.getSoundfileValue().set("wind.wav");
    room.getUuidValue().set(std::nullopt);

    const std::vector<std::vector<float>> none;
    const std::vector<std::vector<float>> both{stereo.getChannel(0), stereo.getChannel(1)};
    EXPECT_EQ(waveform->waveforms, (std::vector<std::vector<std::vector<float>>>{
                                       none, none, both, none, none, both, none}));
    presenter.reset();
    EXPECT_TRUE(waveform->destroyed);
}

} // namespace
} // namespace tk::qel::core
