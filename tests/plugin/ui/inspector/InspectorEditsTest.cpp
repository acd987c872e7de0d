// The inspector over a real plug-in instance: what its knobs and toggles do
// to the gesture, the room, the engine and the render queue, and what its
// read-outs show.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <utility>

#include "core/import/SourceSampleCache.h"
#include "core/model/sound/AudioClip.h"
#include "plugin/platform/soundfiles/AudioDecoderAdapter.h"
#include "plugin/platform/threads/BackgroundWorkAdapter.h"
#include "plugin/ui/inspector/InspectorComponent.h"
#include "support/RecordingValueListener.h"
#include "support/core/Clips.h"
#include "support/engine/FakeOutputLevel.h"
#include "support/plugin/MessageLoop.h"
#include "support/plugin/ProcessorWithSound.h"
#include "support/uicore/SyntheticMouse.h"
#include "support/uicore/WidgetImages.h"
#include "support/views/FakeShowable.h"

namespace tk::qel {
namespace {

using test::ProcessorWithSound;
using uicore::testing::SyntheticMouse;

// Turns knobs, clicks toggles and changes model values, then looks for the effect on the far side.
// A widget writes to a model value of the gesture or the room, and the processor's engine and
// render queue react to it; changes made in the model come back to the widget the same way. The
// tests read the model directly, measure the output of processBlock, or ask the queue whether it
// is idle. Button clicks, renders and meter ticks need the message loop, so those are awaited with
// runUntil or settle. A test calls build() before it touches the inspector.
class InspectorEdits : public ::testing::Test {
protected:
    // Without a level of its own a test gets the engine's real output level; the meter test passes
    // a fake one to choose the peaks.
    void build(const core::IOutputLevel* level = nullptr) {
        auto& p = *fixture.processor;
        inspector = std::make_unique<InspectorComponent>(
            fixture.gesture(), p.room, p.room.getUuidValue(), trim, samples,
            p.renderQueue.getBlockProgressValue(), p.renderQueue,
            level != nullptr ? *level : p.mixer.getEngine().getOutputLevel());
        // The edit view's standard column size, which gives the knobs real bounds for the mouse
        // positions used below.
        inspector->setBounds(0, 0, 277, 571);
    }

    // The peak of the left output over a few blocks with key 60 held.
    float soundingPeak() {
        // Drives processBlock directly and runs no messages, so a change seen here reached the
        // engine without waiting for a clock tick.
        auto& p = *fixture.processor;
        juce::MidiBuffer on;
        on.addEvent(juce::MidiMessage::noteOn(1, 60, 1.0f), 0);
        float peak = 0.0f;
        for (int block = 0; block < 8; ++block) {
            juce::AudioBuffer<float> buffer(2, ProcessorWithSound::kBlock);
            // The note-on goes into block 0 only; the key then stays held through the other seven.
            juce::MidiBuffer midi = block == 0 ? on : juce::MidiBuffer();
            p.processBlock(buffer, midi);
            if (block >= 4) // past any gain ramp
                peak = std::max(peak, buffer.getMagnitude(0, 0, buffer.getNumSamples()));
        }
        // One more block with the note-off, so the key is not left held for the next reading.
        juce::AudioBuffer<float> buffer(2, ProcessorWithSound::kBlock);
        juce::MidiBuffer off;
        off.addEvent(juce::MidiMessage::noteOff(1, 60), 0);
        p.processBlock(buffer, off);
        return peak;
    }

    // Ticks of the render queue and the clocks for a while, and what they
    // posted delivered.
    static void settle(int ms = 120) { test::runMessages(ms); }

    // The order of these members matters: the inspector is built from the other three and comes
    // last, so it is destroyed first.
    ProcessorWithSound fixture;
    test::FakeShowable trim;
    core::SourceSampleCache samples{std::make_unique<AudioDecoderAdapter>(),
                                    std::make_unique<BackgroundWorkAdapter>()};
    std::unique_ptr<InspectorComponent> inspector;
};

TEST_F(InspectorEdits, MixAndMasterKnobsAreHeardAtOnceAndStartNoRender) {
    ASSERT_TRUE(fixture.created);
    ASSERT_TRUE(fixture.importSound(4800));
    // An idle queue alone proves nothing, as the render may not have been queued yet; the cache
    // shows that it has landed.
    ASSERT_TRUE(ProcessorWithSound::runUntil([&] {
        return fixture.renderQueueIdle() && fixture.gesture().getBinauralCache() != nullptr;
    })) << "the imported sound renders";
    // A known binaural clip: the output's level is then the gains' doing.
    fixture.gesture().setBinauralCache(test::sharedConstantClip(2, 48000, 0.5f));
    // -96 dB is the bottom of the send knob's range.
    fixture.gesture().getMixer().getSendValue().set(-96.0f); // keep the reverb out of it
    build();
    // The clip and the send reach the engine at a clock tick, which a loaded
    // machine runs late: the level is taken once two readings agree.
    float before = 0.0f;
    ASSERT_TRUE(ProcessorWithSound::runUntil([&] {
        // The old reading moves to previous and the new one to before. The first pass compares
        // with 0 and can't succeed, so at least two readings are taken. With 0.300, 0.498 and
        // 0.500 the third passes, since it differs by 0.002 and 0.005 is allowed.
        const float previous = std::exchange(before, soundingPeak());
        return before > 0.1f && std::abs(before - previous) < before * 0.01f;
    })) << "the clip sounds";

    struct Case {
        const char* name;
        juce::Slider* knob;
        double dB;
        core::IValue<float>* model;
    };
    auto& mix = inspector->mix();
    auto& mixer = fixture.gesture().getMixer();
    const Case cases[] = {
        {"gesture gain", &mix.knob(0), -12.0, &mixer.getGainValue()},
        {"master gain", &inspector->master().gainKnob(), -6.0,
         &fixture.processor->room.getMasterGainValue()},
    };
    // Carried from case to case, because the first knob stays turned down while the second is
    // tested.
    float expected = before;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        c.knob->setValue(c.dB, juce::sendNotificationSync); // a user's turn
        EXPECT_FLOAT_EQ(c.model->get(), static_cast<float>(c.dB));
        // Decibels to a factor: -12 dB gives about 0.251 and -6 dB about 0.501, so after both
        // knobs the peak is about 0.126 of the first reading.
        expected *= std::pow(10.0f, static_cast<float>(c.dB) / 20.0f);
        EXPECT_NEAR(soundingPeak(), expected, expected * 0.05f) << "heard with the next block";
        // Time for a render to be queued if the knob had wrongly asked for one; without it the
        // idle check could pass too early.
        settle();
        EXPECT_TRUE(fixture.renderQueueIdle());
        EXPECT_EQ(fixture.renderState(), core::RenderState::Idle);
    }
    // Starts at 1, since knob 0 is the gesture gain already covered above.
    for (int band = 1; band < MixComponent::kKnobs; ++band) {
        mix.knob(band).setValue(-3.0, juce::sendNotificationSync);
        settle(40);
        EXPECT_TRUE(fixture.renderQueueIdle()) << "knob " << band;
    }
    EXPECT_FLOAT_EQ(mixer.getLowValue().get(), -3.0f);
    EXPECT_FLOAT_EQ(mixer.getSendValue().get(), -3.0f);
}

TEST_F(InspectorEdits, RenderTogglesFlipTheModelAndStartARender) {
    ASSERT_TRUE(fixture.importSound(2400));
    // The import's own render must be over, or it would be taken for one that a toggle started.
    ASSERT_TRUE(ProcessorWithSound::runUntil([&] { return fixture.renderQueueIdle(); }));
    build();
    auto& options = fixture.gesture().getRenderOptions();
    // In the order of the toggle indices: direct sound first, then the three reflection orders.
    core::IValue<bool>* values[] = {
        &options.getDirectValue(), &options.getFirstOrderReflectionsValue(),
        &options.getSecondOrderReflectionsValue(), &options.getThirdOrderReflectionsValue()};
    for (int i = 0; i < RenderComponent::kToggles; ++i) {
        SCOPED_TRACE(i);
        auto& toggle = inspector->render().toggle(i);
        const bool was = values[i]->get();
        EXPECT_EQ(toggle.getToggleState(), was);
        // triggerClick only posts the click, so the model changes once the message loop runs.
        toggle.triggerClick();
        ASSERT_TRUE(ProcessorWithSound::runUntil([&] { return values[i]->get() != was; }));
        EXPECT_EQ(toggle.getToggleState(), !was) << "shown through the presenter";
        // Fails only when the queue is idle and the render state is Idle as well; either sign of
        // work is enough.
        EXPECT_FALSE(fixture.renderQueueIdle() && fixture.renderState() == core::RenderState::Idle)
            << "a render was queued";
        values[i]->set(was); // changed elsewhere: the toggle follows
        EXPECT_EQ(toggle.getToggleState(), was);
        // The next toggle has to start from an idle queue, or its check could pass on the work of
        // this one.
        ASSERT_TRUE(ProcessorWithSound::runUntil([&] { return fixture.renderQueueIdle(); }));
    }
}

// JUCE 7 wraps a double-click reset and a wheel step in a drag start and
// end, so each of them, like a whole drag, writes the Doppler amount once.
TEST_F(InspectorEdits, DopplerKnobWritesOncePerGestureIncludingDoubleClickAndWheel) {
    build();
    auto& doppler = fixture.gesture().getRenderOptions().getDopplerValue();
    // Registered after build(), so only writes caused by the mouse are counted.
    test::RecordingValueListener<float> writes;
    doppler.addListener(&writes);
    auto& knob = inspector->render().dopplerKnob();
    ASSERT_DOUBLE_EQ(knob.getValue(), static_cast<double>(doppler.get()));

    SyntheticMouse mouse(knob);
    const float cx = knob.getWidth() / 2.0f;
    const float cy = knob.getHeight() / 2.0f;
    // From the knob's right side over the top to its left: about 81 % to 19 %.
    const float radius = 15.0f;
    mouse.press(cx + radius, cy);
    for (int step = 1; step <= 10; ++step) {
        // Ten steps of 18 degrees. The y offset is subtracted because y grows downwards on screen,
        // so step 5 is at the top of the circle.
        const float turn = juce::MathConstants<float>::pi * static_cast<float>(step) / 10.0f;
        mouse.drag(cx + radius * std::cos(turn), cy - radius * std::sin(turn));
    }
    EXPECT_TRUE(writes.values.empty()) << "nothing written while dragging";
    // The same point as the last drag step, so the release itself adds no movement.
    mouse.release(cx - radius, cy);
    ASSERT_EQ(writes.values.size(), 1u) << "one write on release";
    EXPECT_LT(writes.values[0], 100.0f);
    EXPECT_FLOAT_EQ(writes.values[0], static_cast<float>(knob.getValue()));

    // The knob stands below 100 after the drag, so the reset to 100 is a real change and has to be
    // written.
    knob.mouseDoubleClick(uicore::test::mouseEventAt(knob, {cx, cy}));
    ASSERT_EQ(writes.values.size(), 2u) << "a double-click writes once";
    EXPECT_FLOAT_EQ(writes.values[1], 100.0f);

    // A negative wheel step turns the knob down from the 100 it was just reset to.
    mouse.wheel(cx, cy, 0.0f, -0.5f);
    ASSERT_EQ(writes.values.size(), 3u) << "a wheel step writes once";
    EXPECT_LT(writes.values[2], 100.0f);
    // The recorder is a local and dies before the fixture's model does, so it must be taken off
    // the list here.
    doppler.removeListener(&writes);
}

TEST_F(InspectorEdits, KnobsDoubleClickToZeroDecibelsAndSpanTheirRanges) {
    build();
    struct Case {
        juce::Slider* knob;
        double low;
        double high;
    };
    auto& mix = inspector->mix();
    // Knob 0 is the gain and knob 4 the send. For the send, 0 dB is the top of the range; for the
    // others it lies inside.
    const Case cases[] = {
        {&mix.knob(0), -24.0, 12.0}, {&mix.knob(1), -12.0, 12.0},
        {&mix.knob(2), -12.0, 12.0}, {&mix.knob(3), -12.0, 12.0},
        {&mix.knob(4), -96.0, 0.0},  {&inspector->master().gainKnob(), -24.0, 12.0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.knob->getName());
        EXPECT_DOUBLE_EQ(c.knob->getMinimum(), c.low);
        EXPECT_DOUBLE_EQ(c.knob->getMaximum(), c.high);
        // An interval of 0 means a continuous knob that snaps to no steps.
        EXPECT_DOUBLE_EQ(c.knob->getInterval(), 0.0);
        // Moves the knob off zero first, so that the double-click has something to reset.
        c.knob->setValue(c.low, juce::sendNotificationSync);
        c.knob->mouseDoubleClick(uicore::test::mouseEventAt(*c.knob, {5.0f, 5.0f}));
        EXPECT_DOUBLE_EQ(c.knob->getValue(), 0.0);
    }
    // The resets must have reached the model and not only the widgets.
    EXPECT_FLOAT_EQ(fixture.gesture().getMixer().getSendValue().get(), 0.0f);
    EXPECT_FLOAT_EQ(fixture.processor->room.getMasterGainValue().get(), 0.0f);

    fixture.processor->room.getMasterGainValue().set(-7.5f); // a room loaded elsewhere
    EXPECT_DOUBLE_EQ(inspector->master().gainKnob().getValue(), -7.5);
}

TEST_F(InspectorEdits, MetersFollowTheOutputPeaksEveryTick) {
    test::FakeOutputLevel level;
    // The meter's scale is linear in decibels over 60 dB: 0 dB fills it and -60 dB leaves it
    // empty.
    level.peaks = {1.0f, 0.001f}; // 0 dB and -60 dB
    build(&level);
    auto& left = inspector->master().leftMeter();
    auto& right = inspector->master().rightMeter();
    EXPECT_FLOAT_EQ(left.getLevel(), 1.0f) << "set at once when built";
    EXPECT_FLOAT_EQ(right.getLevel(), 0.0f);

    level.peaks = {0.0f, 0.1f}; // silence and -20 dB
    ASSERT_TRUE(ProcessorWithSound::runUntil([&] {
        // -20 dB is 40 dB above the bottom of the 60 dB scale, hence 40/60 or about 0.667.
        return std::abs(right.getLevel() - 40.0f / 60.0f) < 1e-4f;
    })) << "a rise shows at the next tick";
    // The left peak fell to silence at once, but the meter comes down slowly. At 1/120 a tick it
    // takes 60 ticks to reach 0.5, far more than the right meter's rise should need.
    const float falling = left.getLevel();
    EXPECT_LT(falling, 1.0f);
    EXPECT_GT(falling, 0.5f) << "falls by at most 1/120 a tick";
    ASSERT_TRUE(ProcessorWithSound::runUntil([&] { return left.getLevel() == 0.0f; }))
        << "and reaches empty";
}

TEST_F(InspectorEdits, SourcePanelShowsTheSoundAndOpensTheTrimOverlay) {
    // Built before the import on purpose: the panel has to follow a sound that arrives later.
    build();
    auto& source = inspector->source();
    EXPECT_FALSE(source.trimButton().isEnabled()) << "no sound yet";
    EXPECT_TRUE(source.fileNameLabel().getText().isEmpty());

    ASSERT_TRUE(fixture.importSound(2400));
    EXPECT_TRUE(source.trimButton().isEnabled());
    EXPECT_EQ(source.fileNameLabel().getText(), "source.wav");
    source.trimButton().triggerClick();
    ASSERT_TRUE(ProcessorWithSound::runUntil([&] { return !trim.state()->visibleCalls.empty(); }));
    // Exactly one call, and it shows the overlay.
    EXPECT_EQ(trim.state()->visibleCalls, std::vector<bool>{true});

    for (int row = 0; row < StatsComponent::kRows; ++row)
        EXPECT_FALSE(inspector->stats().valueLabel(row).getText().isEmpty()) << row;
}

TEST_F(InspectorEdits, RenderReadoutsFollowTheQueue) {
    build();
    auto& render = inspector->render();
    EXPECT_EQ(render.percentLabel().getText(), "0%");
    // Much larger than the 2400 and 4800 of the other tests, which gives the polling below more
    // time to catch the render while it runs.
    ASSERT_TRUE(fixture.importSound(48000 * 2));
    bool sawRunning = false;
    // The render starts once the room is found to hold none of these inputs
    // (a look made on the sound loads' runner): wait for it to land, not for
    // a queue that may still be empty.
    ASSERT_TRUE(ProcessorWithSound::runUntil([&] {
        // Once true it stays true, because the label may be empty again by the time the wait ends.
        sawRunning = sawRunning || render.currentItemLabel().getText().isNotEmpty();
        return fixture.gesture().getBinauralCache() != nullptr && fixture.renderQueueIdle();
    }));
    EXPECT_TRUE(sawRunning) << "the running render is named";
    auto& progress = fixture.processor->renderQueue.getBlockProgressValue();
    // Set by hand now that the queue is idle, so no running render writes over it.
    progress.set(0.5f);
    EXPECT_EQ(render.percentLabel().getText(), "50%");
    EXPECT_FLOAT_EQ(render.progressBar().getProgress(), 0.5f);
}

} // namespace
} // namespace tk::qel
