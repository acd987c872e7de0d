/*
 * Drives a gesture through its public interface and checks what it holds at first, which value
 * types it requests from its factory, and which listeners hear of a change and when. Recording
 * doubles do the watching: a factory that notes the type of a value before making it, and
 * listeners that note their calls and can run a callback in the middle of a notification. Through
 * that callback a test can look at the gesture, or alter its listener list, before the setter
 * returns. The last two tests turn to the render options, first as live values of a gesture and
 * then as plain data.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/curves/Curves.h"
#include "core/factory/Factory.h"
#include "core/model/gesture/Gesture.h"
#include "support/RecordingValueListener.h"
#include "support/core/Clips.h"

namespace tk::qel::core {
namespace {

using test::RecordingValueListener;

// The real factory, recording which value operations the gesture calls.
class RecordingFactory final : public Factory {
public:
    // Notes its type before handing over to the base factory, as the other overrides do, so the
    // gesture still gets a working value and `calls` keeps the order of the requests.
    std::unique_ptr<IValue<bool>> createBoolValue(bool initial) const override {
        calls.push_back("bool");
        return Factory::createBoolValue(initial);
    }
    std::unique_ptr<IValue<float>> createFloatValue(float initial) const override {
        calls.push_back("float");
        return Factory::createFloatValue(initial);
    }
    std::unique_ptr<IValue<std::string>>
    createStringValue(const std::string& initial) const override {
        calls.push_back("string");
        return Factory::createStringValue(initial);
    }
    std::unique_ptr<IValue<int>> createIntValue(int initial) const override {
        calls.push_back("int");
        return Factory::createIntValue(initial);
    }
    std::unique_ptr<IValue<std::vector<TrajectoryNode>>>
    createTrajectoryValue(const std::vector<TrajectoryNode>& initial) const override {
        calls.push_back("trajectory");
        return Factory::createTrajectoryValue(initial);
    }
    std::unique_ptr<IValue<std::vector<MotionNode>>>
    createMotionValue(const std::vector<MotionNode>& initial) const override {
        calls.push_back("motion");
        return Factory::createMotionValue(initial);
    }
    std::unique_ptr<IValue<std::vector<WidthNode>>>
    createStereoWidthValue(const std::vector<WidthNode>& initial) const override {
        calls.push_back("width");
        return Factory::createStereoWidthValue(initial);
    }

    // Mutable because the create methods that append to it are const.
    mutable std::vector<std::string> calls;
};

class RecordingGestureListener : public Gesture::Listener {
public:
    void audioCacheChanged() override {
        calls.push_back("audio");
        // Calling an empty std::function throws, and several tests leave onCall unset. The call is
        // recorded before the callback runs, so it counts even if the callback changes the
        // listener list.
        if (onCall)
            onCall();
    }
    void binauralCacheChanged() override {
        calls.push_back("binaural");
        if (onCall)
            onCall();
    }
    std::vector<std::string> calls;
    std::function<void()> onCall;
};

// The length in seconds is frames divided by rate: 96000 frames at the default 48000 last 2
// seconds.
std::shared_ptr<const AudioClip> silence(std::size_t frames, double rate = 48000.0) {
    return test::sharedConstantClip(1, frames, 0.0f, rate);
}

// The three points of a node coincide, so no handle bends the curve: it runs straight from x =
// -0.5 to x = 0.5 and has length 1.
std::vector<TrajectoryNode> straightLine() {
    const TrajectoryPoint a{-0.5f, 0.0f, -0.5f};
    const TrajectoryPoint b{0.5f, 0.0f, -0.5f};
    return {{a, a, a, false, false}, {b, b, b, false, false}};
}

TEST(Gesture, ANewGestureHoldsTheInitialValues) {
    const Gesture gesture("Bee", 60);
    EXPECT_EQ(gesture.getNameValue().get(), "Bee");
    EXPECT_EQ(gesture.getKeyValue().get(), 60);
    EXPECT_EQ(gesture.getTrajectoryValue().get(), makeInitialTrajectory());
    // Ends the test if the size is wrong, because the next line indexes the first node.
    ASSERT_EQ(gesture.getTrajectoryValue().get().size(), 1u);
    EXPECT_EQ(gesture.getTrajectoryValue().get()[0].position, (TrajectoryPoint{0.0f, 0.0f, -0.5f}));
    // One node has no second node to draw a curve to, so the raster is a single point.
    EXPECT_EQ(gesture.getTrajectoryRaster().points.size(), 1u);
    EXPECT_EQ(gesture.getMotionValue().get(),
              (std::vector<MotionNode>{{0.0f, 0.0f}, {1.0f, 1.0f}}));
    EXPECT_EQ(gesture.getStereoWidthValue().get(),
              (std::vector<WidthNode>{{0.0f, 0.0f}, {1.0f, 0.0f}}));
    EXPECT_EQ(gesture.getSoundfileValue().get(), "");
    EXPECT_EQ(gesture.getColorValue().get(), "ff9e9e9e");

    const Mixer& mixer = gesture.getMixer();
    for (const IValue<float>* level :
         {&mixer.getGainValue(), &mixer.getLowValue(), &mixer.getMidValue(), &mixer.getHighValue(),
          &mixer.getSendValue()})
        EXPECT_EQ(level->get(), 0.0f);

    const Segment& segment = gesture.getSegment();
    EXPECT_EQ(segment.getTrimStartValue().get(), 0.0f);
    EXPECT_EQ(segment.getTrimEndValue().get(), 1.0f);
    EXPECT_EQ(segment.getFadeInValue().get(), 0.0f);
    EXPECT_EQ(segment.getFadeOutValue().get(), 0.0f);

    // One snapshot of all the options, taken by value, serves the checks below.
    const RenderOptionsData options = gesture.getRenderOptions().get();
    EXPECT_TRUE(options.direct);
    EXPECT_TRUE(options.firstOrderReflections);
    EXPECT_TRUE(options.secondOrderReflections);
    EXPECT_FALSE(options.thirdOrderReflections);
    EXPECT_FALSE(options.fourthOrderReflections);
    EXPECT_EQ(options.doppler, 100.0f);

    EXPECT_EQ(gesture.getAudioDurationValue().get(), 0.0f);
    EXPECT_EQ(gesture.getAudioCache(), nullptr);
    EXPECT_EQ(gesture.getBinauralCache(), nullptr);
}

// The tags come in the order the gesture builds its values. The runs fit its parts: five floats
// for the mixer levels, four for the segment, then five bools for the render options. A value
// added, dropped or moved past one of another type changes the list.
TEST(Gesture, MakesEveryValueThroughTheGivenFactoryInFieldOrder) {
    const RecordingFactory factory;
    const Gesture gesture("Bee", 60, factory);
    const std::vector<std::string> expected = {
        "string", "int",   "float",  "float",  "float", "float", "float", "trajectory",
        "motion", "width", "string", "string", "float", "float", "float", "float",
        "bool",   "bool",  "bool",   "bool",   "bool",  "float", "float"};
    EXPECT_EQ(factory.calls, expected);
}

// The listener reads the raster from inside the notification. Seeing 65 points there, and not the
// single point of the initial trajectory, shows that the raster was rebuilt before this listener
// was called.
TEST(Gesture, ANewTrajectoryIsRasterisedBeforeAnyOtherTrajectoryListenerRuns) {
    Gesture gesture("Bee", 60);
    RecordingValueListener<std::vector<TrajectoryNode>> listener;
    std::size_t pointsSeen = 0;
    listener.onChange = [&](const std::vector<TrajectoryNode>&) {
        pointsSeen = gesture.getTrajectoryRaster().points.size();
    };
    gesture.getTrajectoryValue().addListener(&listener);

    gesture.getTrajectoryValue().set(straightLine());
    EXPECT_EQ(pointsSeen, 65u);
    EXPECT_NEAR(gesture.getTrajectoryRaster().totalLength, 1.0f, 1e-6f);

    // A freshly built but equal trajectory is no change, so the listener still holds one recorded
    // value.
    gesture.getTrajectoryValue().set(straightLine());
    EXPECT_EQ(listener.values.size(), 1u);
    gesture.getTrajectoryValue().removeListener(&listener);
}

// The duration has to be up to date by the time a gesture listener runs, so both write to one log.
// Of the two gesture listeners just the first writes there, which keeps the expected log
// independent of the order in which they are called.
TEST(Gesture, SettingTheDryClipSetsTheDurationThenTellsEveryListener) {
    Gesture gesture("Bee", 60);
    std::vector<std::string> log;
    RecordingValueListener<float> duration;
    duration.onChange = [&](const float&) { log.push_back("duration"); };
    RecordingGestureListener first;
    RecordingGestureListener second;
    first.onCall = [&] { log.push_back("gesture listener"); };
    gesture.getAudioDurationValue().addListener(&duration);
    gesture.addListener(&first);
    gesture.addListener(&second);

    const auto clip = silence(96000);
    gesture.setAudioCache(clip);
    EXPECT_EQ(gesture.getAudioCache(), clip);
    EXPECT_EQ(duration.values, std::vector<float>{2.0f});
    EXPECT_EQ(log, (std::vector<std::string>{"duration", "gesture listener"}));
    EXPECT_EQ(second.calls, std::vector<std::string>{"audio"});

    // Clearing the clip takes the same path: the duration falls to 0 and the listeners are told
    // again.
    gesture.setAudioCache(nullptr);
    EXPECT_EQ(gesture.getAudioCache(), nullptr);
    EXPECT_EQ(duration.values, (std::vector<float>{2.0f, 0.0f}));
    EXPECT_EQ(second.calls, (std::vector<std::string>{"audio", "audio"}));

    // The listeners are declared after the gesture and so are destroyed before it. Removing them
    // first leaves the gesture with no pointer to a dead object.
    gesture.removeListener(&first);
    gesture.removeListener(&second);
    gesture.getAudioDurationValue().removeListener(&duration);
}

// Clips differ from values here: setting a value to what it already holds is silent, while setting
// the same clip pointer again still notifies, for the dry and the binaural clip alike.
TEST(Gesture, SettingTheSameClipAgainNotifiesAgain) {
    Gesture gesture("Bee", 60);
    RecordingGestureListener listener;
    gesture.addListener(&listener);
    const auto clip = silence(48000);
    gesture.setBinauralCache(clip);
    gesture.setBinauralCache(clip);
    gesture.setAudioCache(clip);
    gesture.setAudioCache(clip);
    EXPECT_EQ(listener.calls, (std::vector<std::string>{"binaural", "binaural", "audio", "audio"}));
    EXPECT_EQ(gesture.getBinauralCache(), clip);
    gesture.removeListener(&listener);
}

TEST(Gesture, TheGestureReleasesAReplacedClipAtOnce) {
    Gesture gesture("Bee", 60);
    auto clip = silence(10);
    const std::weak_ptr<const AudioClip> watch = clip;
    // Moved in, so the test keeps no owner of its own. A copy left here would keep the clip alive,
    // and `watch` could not expire.
    gesture.setBinauralCache(std::move(clip));
    gesture.setBinauralCache(nullptr);
    EXPECT_TRUE(watch.expired());
}

TEST(Gesture, NullAndDuplicateListenersAreIgnoredAndARemovedOneHearsNothing) {
    Gesture gesture("Bee", 60);
    RecordingGestureListener listener;
    RecordingGestureListener removed;
    gesture.addListener(nullptr);
    gesture.addListener(&listener);
    gesture.addListener(&listener);
    gesture.addListener(&removed);
    gesture.removeListener(&removed);
    // The cache is null already, and setting it to null still notifies. The listener that was
    // added twice hears it once.
    gesture.setBinauralCache(nullptr);
    EXPECT_EQ(listener.calls, std::vector<std::string>{"binaural"});
    EXPECT_TRUE(removed.calls.empty());
    gesture.removeListener(&listener);
}

// Each callback removes the other listener while the notification is under way. Exactly one call
// in total means that a listener removed before its turn is skipped and that changing the set in
// mid-walk does not upset the walk.
TEST(Gesture, AListenerThatRemovesAnotherDuringANotificationKeepsItFromBeingCalled) {
    Gesture gesture("Bee", 60);
    RecordingGestureListener a;
    RecordingGestureListener b;
    a.onCall = [&] { gesture.removeListener(&b); };
    b.onCall = [&] { gesture.removeListener(&a); };
    gesture.addListener(&a);
    gesture.addListener(&b);
    gesture.setAudioCache(nullptr);
    // The set's order is by identity: whichever runs first removes the other.
    EXPECT_EQ(a.calls.size() + b.calls.size(), 1u);
    // One of the two is gone by now, so removing a listener that is not registered has to be
    // harmless.
    gesture.removeListener(&a);
    gesture.removeListener(&b);
}

// A whole record is set at once, yet the listeners sit on the separate values. Each value is told
// just when its own field differs: 99.5 in place of 100 reaches the doppler listener and leaves
// the one on `direct` silent.
TEST(RenderOptions, SettingEqualOptionsNotifiesNobodyAndAChangedDopplerOnlyItsListeners) {
    Gesture gesture("Bee", 60);
    RenderOptions& options = gesture.getRenderOptions();
    RecordingValueListener<bool> direct;
    RecordingValueListener<bool> fourth;
    RecordingValueListener<float> doppler;
    options.getDirectValue().addListener(&direct);
    options.getFourthOrderReflectionsValue().addListener(&fourth);
    options.getDopplerValue().addListener(&doppler);

    options.set(options.get());
    EXPECT_TRUE(direct.values.empty());
    EXPECT_TRUE(doppler.values.empty());

    RenderOptionsData changed = options.get();
    changed.doppler = 99.5f;
    options.set(changed);
    EXPECT_TRUE(direct.values.empty());
    EXPECT_EQ(doppler.values, std::vector<float>{99.5f});

    // Two fields change in a single set, and each reaches its own listener with its new state.
    changed.fourthOrderReflections = true;
    changed.direct = false;
    options.set(changed);
    EXPECT_EQ(options.get(), changed);
    EXPECT_EQ(direct.values, std::vector<bool>{false});
    EXPECT_EQ(fourth.values, std::vector<bool>{true});

    options.getDirectValue().removeListener(&direct);
    options.getFourthOrderReflectionsValue().removeListener(&fourth);
    options.getDopplerValue().removeListener(&doppler);
}

// Covers both operators, with a difference first in the float alone and then in a flag. Equality
// that left out the doppler would hide a change from 100 to 99.5.
TEST(RenderOptionsData, RecordsDifferingOnlyInDopplerAreUnequal) {
    RenderOptionsData a;
    RenderOptionsData b;
    EXPECT_TRUE(a == b);
    b.doppler = 99.5f;
    EXPECT_TRUE(a != b);
    b.doppler = 100.0f;
    b.thirdOrderReflections = true;
    EXPECT_FALSE(a == b);
}

} // namespace
} // namespace tk::qel::core
