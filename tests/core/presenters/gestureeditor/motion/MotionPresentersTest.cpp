/*
 * These tests build the presenters of the motion curve, stereo width curve, motion waveform,
 * reference lines, width axis and width tab through the gesture editor factory, and check what
 * each one pushes to its view. A test takes the fake view's shared state before it moves the view
 * into the factory, then acts on that state like a user or changes a model value from outside. The
 * state records each push, so the expected counts include the one made at construction. The state
 * also outlives the view, which lets a test reset the presenter and check that later changes reach
 * nobody.
 */
#include <gtest/gtest.h>

#include <memory>
#include <utility>
#include <vector>

#include "core/curves/Curves.h"
#include "core/factory/IGestureEditorFactory.h"
#include "core/model/gesture/Gesture.h"
#include "core/model/room/Room.h"
#include "core/model/sound/AudioClip.h"
#include "core/values/IPresenter.h"
#include "core/values/Value.h"
#include "support/core/Clips.h"
#include "support/platform/FakeJsonSerializer.h"
#include "support/views/FakeEnableable.h"
#include "support/views/FakeMotionReferenceLines.h"
#include "support/views/FakeMotionView.h"
#include "support/views/FakeMotionWaveform.h"
#include "support/views/FakeStereoWidthAxis.h"
#include "support/views/FakeStereoWidthView.h"

namespace tk::qel::core {
namespace {

// Half of the time covers 0.8 of the way, so this curve cannot be mistaken for the initial motion
// that the value starts with.
const std::vector<MotionNode> easedMotion{{0.0f, 0.0f}, {0.5f, 0.8f}, {1.0f, 1.0f}};

class GestureMotionPresenterTest : public ::testing::Test {
protected:
    // The curve is set before the presenter exists, so the editor hears of it only through the
    // push at construction. The state has to be fetched before the move, which leaves the view
    // pointer null.
    GestureMotionPresenterTest() {
        motion.set(easedMotion);
        auto view = std::make_unique<test::FakeMotionView>();
        editor = view->state();
        presenter = gestureEditorFactory().createGestureMotionPresenter(std::move(view), motion);
    }

    // Members are destroyed in reverse order, so the presenter goes first, while the value it is
    // bound to still exists.
    Value<std::vector<MotionNode>> motion{makeInitialMotion()};
    std::shared_ptr<test::FakeMotionViewState> editor;
    std::unique_ptr<IPresenter> presenter;
};

TEST_F(GestureMotionPresenterTest, TheEditorShowsTheCurveAndAnEditOfTwoOrMoreNodesBecomesTheCurve) {
    ASSERT_EQ(editor->setCalls.size(), 1u);
    EXPECT_EQ(editor->nodes, easedMotion);

    const std::vector<MotionNode> edited{{0.0f, 0.2f}, {1.0f, 0.9f}};
    editor->finishEdit(edited);
    EXPECT_EQ(motion.get(), edited);
    // The count stays at the one push from construction, because the editor already shows the
    // nodes it has just committed.
    EXPECT_EQ(editor->setCalls.size(), 1u);
}

TEST_F(GestureMotionPresenterTest,
       AnEditLeavingFewerThanTwoNodesIsRefusedAndTheEditorGetsTheCurveBack) {
    // Zero nodes and one node are the two sizes below the minimum of two. The count is read anew
    // in each pass, as each refusal adds a push.
    for (const std::vector<MotionNode>& tooFew :
         {std::vector<MotionNode>{}, std::vector<MotionNode>{{0.5f, 0.5f}}}) {
        const std::size_t before = editor->setCalls.size();
        editor->finishEdit(tooFew);
        EXPECT_EQ(motion.get(), easedMotion);
        EXPECT_EQ(editor->nodes, easedMotion);
        // The model keeps its curve, so no change of the value could bring the editor back. The
        // presenter has to push the old nodes itself, or the refused ones would stay on screen.
        EXPECT_EQ(editor->setCalls.size(), before + 1);
    }
}

TEST_F(GestureMotionPresenterTest,
       ACurveChangedElsewhereReachesTheEditorOnlyWhenItShowsSomethingElse) {
    motion.set(makeInitialMotion());
    EXPECT_EQ(editor->nodes, makeInitialMotion());
    EXPECT_EQ(editor->setCalls.size(), 2u);

    editor->edit(easedMotion); // the editor already shows the coming curve
    // The value really changes here, from the initial curve to the eased one, and the last push
    // was the initial curve. An unmoved count therefore means that the comparison is with the
    // nodes the editor shows, not with those last sent to it.
    motion.set(easedMotion);
    EXPECT_EQ(editor->setCalls.size(), 2u);
}

TEST_F(GestureMotionPresenterTest, ADestroyedPresenterNeitherCommitsNorFollows) {
    presenter.reset();
    EXPECT_TRUE(editor->destroyed);
    // Two nodes would make a valid edit, so only the missing listener keeps the editor state from
    // reaching the model.
    editor->finishEdit({{0.0f, 1.0f}, {1.0f, 0.0f}});
    motion.set(makeInitialMotion());
    EXPECT_EQ(editor->setCalls.size(), 1u);
}

class GestureStereoWidthPresenterTest : public ::testing::Test {
protected:
    GestureStereoWidthPresenterTest() {
        auto view = std::make_unique<test::FakeStereoWidthView>();
        editor = view->state();
        presenter =
            gestureEditorFactory().createGestureStereoWidthPresenter(std::move(view), width);
    }

    // The model holds degrees, while the editor works from -1 to 1. The middle node lies beyond
    // the 180 degree edge on purpose, and the value is declared before the presenter so that it
    // outlives it.
    Value<std::vector<WidthNode>> width{{{0.0f, 90.0f}, {0.5f, -360.0f}, {1.0f, 45.0f}}};
    std::shared_ptr<test::FakeStereoWidthViewState> editor;
    std::unique_ptr<IPresenter> presenter;
};

TEST_F(GestureStereoWidthPresenterTest, TheEditorShowsWidthsOver180ClampedToItsEdges) {
    // Degrees are divided by 180 and then held within -1 and 1: 90 gives 0.5, -360 gives -2 and is
    // held at -1, and 45 gives 0.25.
    EXPECT_EQ(editor->nodes, (std::vector<WidthNode>{{0.0f, 0.5f}, {0.5f, -1.0f}, {1.0f, 0.25f}}));
}

TEST_F(GestureStereoWidthPresenterTest,
       EditedValuesBecomeDegreesAndValuesBeyondTheEdgesAreHeldThere) {
    // The way back holds first and then multiplies by 180: -1.5 becomes -1 and so -180, 0.5
    // becomes 90, and 2 becomes 1 and so 180.
    editor->finishEdit({{0.0f, -1.0f}, {0.25f, -1.5f}, {0.5f, 0.5f}, {0.75f, 2.0f}, {1.0f, 1.0f}});
    EXPECT_EQ(
        width.get(),
        (std::vector<WidthNode>{
            {0.0f, -180.0f}, {0.25f, -180.0f}, {0.5f, 90.0f}, {0.75f, 180.0f}, {1.0f, 180.0f}}));
    // Nodes two and four come back as -1 and 1, while the editor still shows -1.5 and 2, so a
    // second push follows the one from construction.
    EXPECT_EQ(editor->setCalls.size(),
              2u); // the stored curve normalises to something the editor does not show
}

TEST_F(GestureStereoWidthPresenterTest,
       AnEditLeavingFewerThanTwoNodesIsRefusedAndTheEditorGetsTheCurveBack) {
    // A copy is kept, so the later check compares against the old degrees and not against the
    // value itself.
    const std::vector<WidthNode> before = width.get();
    editor->finishEdit({{0.5f, 0.3f}});
    // The stored -360 survives the refusal, although the editor only ever gets it as -1. Showing a
    // clamped width must not write the clamped width back.
    EXPECT_EQ(width.get(), before);
    EXPECT_EQ(editor->nodes, (std::vector<WidthNode>{{0.0f, 0.5f}, {0.5f, -1.0f}, {1.0f, 0.25f}}));
}

TEST_F(GestureStereoWidthPresenterTest,
       AnEditMadeInTheEditorIsNotHandedBackButAChangeFromElsewhereIs) {
    editor->finishEdit({{0.0f, 0.5f}, {1.0f, -0.25f}});
    // Here 0.5 becomes 90 and -0.25 becomes -45. Dividing by 180 again gives just what the editor
    // shows, so nothing is pushed back.
    EXPECT_EQ(width.get(), (std::vector<WidthNode>{{0.0f, 90.0f}, {1.0f, -45.0f}}));
    EXPECT_EQ(editor->setCalls.size(), 1u);

    width.set(makeInitialStereoWidth());
    // One list can serve as both degrees and editor values only because its widths are zero, which
    // the division by 180 leaves alone.
    EXPECT_EQ(editor->nodes, makeInitialStereoWidth());
    presenter.reset();
    width.set({{0.0f, 10.0f}, {1.0f, 10.0f}});
    EXPECT_EQ(editor->setCalls.size(), 2u);
}

TEST(GestureMotionWaveformPresenterTest, EveryChannelOfTheDrySoundIsDrawnAndARenderChangesNothing) {
    Gesture gesture("Lark", 64);
    auto view = std::make_unique<test::FakeMotionWaveform>();
    auto waveform = view->state();
    auto presenter =
        gestureEditorFactory().createGestureMotionWaveformPresenter(std::move(view), gesture);
    using Channels = std::vector<std::vector<float>>;

    const Channels stereo{{0.1f, 0.2f, 0.3f}, {-0.1f, -0.2f, -0.3f}};
    gesture.setAudioCache(test::sharedClipOf(stereo));
    gesture.setBinauralCache(test::sharedClipOf(stereo));
    const Channels mono{{0.5f}};
    gesture.setAudioCache(test::sharedClipOf(mono));
    gesture.setAudioCache(nullptr);
    // This clip has two channels without a single sample, and it is drawn as nothing, just like a
    // missing clip.
    gesture.setAudioCache(test::sharedClipOf(Channels(2)));
    // In order these are the push at construction, the stereo clip, the mono clip, the null clip
    // and the clip without samples. The binaural cache set after the stereo clip adds no entry.
    EXPECT_EQ(waveform->waveforms, (std::vector<Channels>{{}, stereo, mono, {}, {}}));
    // The view reads the clip's own samples, which it keeps alive: a long
    // sound is never copied to be drawn.
    const auto clip = test::sharedClipOf(stereo);
    gesture.setAudioCache(clip);
    // Addresses are compared, since equal contents would also pass for a copy.
    EXPECT_EQ(waveform->shared.back().get(), &clip->getChannels());
    gesture.setAudioCache(nullptr);
    // Five pushes came before, then one for the shared clip and one for the null that releases it.
    EXPECT_EQ(waveform->waveforms.size(), 7u);

    presenter.reset();
    gesture.setAudioCache(test::sharedClipOf(mono));
    EXPECT_EQ(waveform->waveforms.size(), 7u);
}

TEST(MotionReferenceLinesPresenterTest, OneLineLiesWhereEachNodeFallsAlongThePath) {
    // All three points of a node are the same here, so the distances along the path can be read
    // from x alone.
    auto node = [](float x, float z) {
        const TrajectoryPoint p{x, 0.0f, z};
        return TrajectoryNode{p, p, p};
    };
    Value<std::vector<TrajectoryNode>> trajectory(
        std::vector<TrajectoryNode>{node(-1.0f, 0.0f), node(0.0f, 0.0f)});
    auto view = std::make_unique<test::FakeMotionReferenceLines>();
    auto lines = view->state();
    auto presenter =
        gestureEditorFactory().createMotionReferenceLinesPresenter(std::move(view), trajectory);
    ASSERT_EQ(lines->lineLists.size(), 1u);
    EXPECT_EQ(lines->lineLists[0], (std::vector<float>{0.0f, 1.0f}));

    // A third node the same distance further on: the middle node moves to
    // the middle of the longer path.
    trajectory.set({node(-1.0f, 0.0f), node(0.0f, 0.0f), node(1.0f, 0.0f)});
    ASSERT_EQ(lines->lineLists.size(), 2u);
    ASSERT_EQ(lines->lineLists[1].size(), 3u);
    EXPECT_EQ(lines->lineLists[1], trajectoryNodePositions(rasterize(trajectory.get())));
    // The check above uses the same functions as the production side, so this one pins the number
    // independently: one unit of a path two units long is 0.5.
    EXPECT_NEAR(lines->lineLists[1][1], 0.5f, 1e-6f);

    presenter.reset();
    trajectory.set({});
    EXPECT_EQ(lines->lineLists.size(), 2u);
}

TEST(StereoWidthAxisPresenterTest, TheAxisShowsTheDurationAsItChanges) {
    Value<float> duration(0.0f);
    auto view = std::make_unique<test::FakeStereoWidthAxis>();
    auto axis = view->state();
    auto presenter =
        gestureEditorFactory().createStereoWidthAxisPresenter(std::move(view), duration);
    duration.set(4.8f);
    duration.set(-1.0f);
    presenter.reset();
    duration.set(2.0f);
    // The axis gets the duration as it is, with the negative one passed on unchanged. The 2.0 set
    // after the reset is absent.
    EXPECT_EQ(axis->durations, (std::vector<float>{0.0f, 4.8f, -1.0f}));
}

class StereoWidthTabEnablePresenterTest : public ::testing::Test {
protected:
    // The gesture names its sound by the third field, and the last field is the channel count that
    // decides whether the width tab makes sense.
    StereoWidthTabEnablePresenterTest() {
        room.addSample({"rain.wav", 48000.0f, "stereo.wav", 2});
        room.addSample({"voice.wav", 48000.0f, "mono.wav", 1});
    }

    // Building is left to each test, because the sound and the open tab must be set first to see
    // what construction does with them. A second call replaces the presenter and starts a fresh
    // record of enabled calls.
    void build() {
        auto view = std::make_unique<test::FakeEnableable>();
        tabButton = view->state();
        presenter = gestureEditorFactory().createStereoWidthTabEnablePresenter(std::move(view),
                                                                               gesture, room, tab);
    }

    Room room{std::make_unique<test::FakeJsonSerializer>()};
    Gesture gesture{"Crow", 65};
    Value<SubEditorTab> tab{SubEditorTab::StereoWidth};
    std::shared_ptr<test::FakeEnableableState> tabButton;
    std::unique_ptr<IPresenter> presenter;
};

TEST_F(StereoWidthTabEnablePresenterTest,
       AGestureWithoutASoundDisablesTheTabAndLeavesTheStereoWidthTabForMotion) {
    build();
    // A gesture without a sound counts as not stereo, so construction alone disables the button
    // and moves the open tab.
    EXPECT_EQ(tabButton->enabledCalls, std::vector<bool>{false});
    EXPECT_EQ(tab.get(), SubEditorTab::Motion);
}

TEST_F(StereoWidthTabEnablePresenterTest,
       AMonoSoundSwitchesToTheMotionTabAndAStereoSoundEnablesTheTabWithoutSwitching) {
    gesture.getSoundfileValue().set("stereo.wav");
    build();
    EXPECT_EQ(tab.get(), SubEditorTab::StereoWidth);

    gesture.getSoundfileValue().set("mono.wav");
    EXPECT_EQ(tab.get(), SubEditorTab::Motion);

    // Going back to stereo enables the button again but leaves the user on the motion tab.
    gesture.getSoundfileValue().set("stereo.wav");
    EXPECT_EQ(tab.get(), SubEditorTab::Motion);
    EXPECT_EQ(tabButton->enabledCalls, (std::vector<bool>{true, false, true}));
}

TEST_F(StereoWidthTabEnablePresenterTest, ANonStereoSoundLeavesTheOtherTabsAlone) {
    for (const SubEditorTab open : {SubEditorTab::Elevation, SubEditorTab::Motion}) {
        tab.set(open);
        gesture.getSoundfileValue().set("stereo.wav");
        build();
        gesture.getSoundfileValue().set("mono.wav");
        // A file the room does not list is treated like a mono one: the button is disabled and the
        // open tab stays.
        gesture.getSoundfileValue().set("not in the room.wav");
        EXPECT_EQ(tab.get(), open);
        EXPECT_EQ(tabButton->enabledCalls, (std::vector<bool>{true, false, false}));
    }
}

TEST_F(StereoWidthTabEnablePresenterTest, ADestroyedPresenterNoLongerFollowsTheSound) {
    build();
    presenter.reset();
    // Construction without a sound had already moved the tab to motion, so it is set back after
    // the reset. A presenter still listening would move it again when the mono sound arrives.
    tab.set(SubEditorTab::StereoWidth);
    gesture.getSoundfileValue().set("mono.wav");
    EXPECT_EQ(tab.get(), SubEditorTab::StereoWidth);
    EXPECT_TRUE(tabButton->destroyed);
}

} // namespace
} // namespace tk::qel::core
