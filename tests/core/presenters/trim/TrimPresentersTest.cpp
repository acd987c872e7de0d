/*
 * Drives the trim overlay's presenters with fake views, a fake player and fake file work, while
 * the tracker, the draft and the sample cache between them come from the program's own code. A
 * selection set on the room reaches the presenters through the tracker, the user's moves go from a
 * fake's state into the shared draft, and the gesture itself changes when a commit succeeds.
 * Readings, cuts and background commits wait in queues that a test runs by hand, so it can check
 * what holds before, between and after them. Fakes are moved into the presenters, so a test
 * watches them through state objects taken beforehand.
 */
#include <gtest/gtest.h>

#include <cstddef>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "core/engine/IClipRetirement.h"
#include "core/factory/IModelFactory.h"
#include "core/factory/ITrimFactory.h"
#include "core/import/GestureLoadStates.h"
#include "core/import/ITrimCommitter.h"
#include "core/import/ITrimDraft.h"
#include "core/import/ITrimPreview.h"
#include "core/import/SourceSampleCache.h"
#include "core/model/app/TrimZoomDirection.h"
#include "core/model/gesture/Gesture.h"
#include "core/model/gesture/ISelectedGestureTracker.h"
#include "core/model/gesture/Segment.h"
#include "core/model/sound/AudioClip.h"
#include "core/presenters/trim/TrimWaveformPresenter.h"
#include "core/values/IPresenter.h"
#include "core/values/Value.h"
#include "support/core/PresenterTestRoom.h"
#include "support/engine/FakeSamplePlayer.h"
#include "support/platform/FakeAudioDecoder.h"
#include "support/platform/FakeAudioTrimmer.h"
#include "support/platform/FakeClock.h"
#include "support/platform/QueuedWork.h"
#include "support/views/FakeButton.h"
#include "support/views/FakeEnableable.h"
#include "support/views/FakeLabel.h"
#include "support/views/FakeNotice.h"
#include "support/views/FakePlayhead.h"
#include "support/views/FakeShowable.h"
#include "support/views/FakeTrimNavigator.h"
#include "support/views/FakeTrimWaveform.h"

namespace tk::qel::core {
namespace {

using test::FakeSamplePlayer;

// Writes straight to the gesture's model, past the draft. Trim and fades are ratios, not frames: a
// start of 0.25 on a sound of 4800 frames is frame 1200.
void setSegment(Gesture& gesture, float start, float end, float fadeIn, float fadeOut) {
    Segment& segment = gesture.getSegment();
    segment.getTrimStartValue().set(start);
    segment.getTrimEndValue().set(end);
    segment.getFadeInValue().set(fadeIn);
    segment.getFadeOutValue().set(fadeOut);
}

// Keeps every clip handed back by the preview alive, as the engine's clip
// retirement would until the audio thread lets go.
class KeepingRetirement : public IClipRetirement {
public:
    // Takes the pointer by value and moves it on, so the list shares ownership and the clip
    // outlives its release by the preview.
    void retire(std::shared_ptr<const AudioClip> clip) override {
        retired.push_back(std::move(clip));
    }
    // Only grows; the clips are let go with the object. The tests declare it before the preview
    // that refers to it, so it is destroyed after that preview.
    std::vector<std::shared_ptr<const AudioClip>> retired;
};

// A room with three gestures, the first two with a sound (Bee mono, Wind
// stereo), the third without, and the trim overlay's model: tracker and
// draft.
class TrimOverlayTest : public ::testing::Test {
protected:
    // The gestures already exist here, since the member initialisers added them, and the tracker
    // was made before the room opened. Ending on no selection gives the tests the same start
    // whatever opening the room selected.
    TrimOverlayTest() {
        env.open();
        // Mono, 4800 frames. At 48 kHz that is 0.1 s, and the frame counts and lengths expected
        // further down are fractions of these two numbers.
        env.giveSound(bee, "bee.wav", 1, 4800);
        env.giveSound(wind, "wind.wav", 2, 9600);
        select(std::nullopt);
    }

    // The index follows the order in which the fixture adds its gestures: 0 is Bee, 1 is Wind, 2
    // is Silent, and nullopt selects nothing.
    void select(std::optional<std::size_t> index) {
        env.room.getSelectedGestureIndexValue().set(index);
    }

    // The waveform presenter over fresh fakes; with `inBackground`, its
    // commits are cut and read in `commits` and shown in `loadStates`.
    void buildWaveformPresenter(bool inBackground = false) {
        auto waveformView = std::make_unique<test::FakeTrimWaveform>();
        auto navigatorView = std::make_unique<test::FakeTrimNavigator>();
        auto buttonView = std::make_unique<test::FakeButton>();
        auto hintView = std::make_unique<test::FakeLabel>();
        auto noticeView = std::make_unique<test::FakeNotice>();
        auto trimmer = std::make_unique<test::FakeAudioTrimmer>(env.files);
        // The states must be taken before the views are moved into the presenter below. They are
        // shared, so a test can still read `destroyed` after the presenter has freed the view
        // itself.
        waveform = waveformView->state();
        navigator = navigatorView->state();
        trimButton = buttonView->state();
        hint = hintView->state();
        notice = noticeView->state();
        trims = trimmer->state();
        auto dryDecoder = std::make_unique<test::FakeAudioDecoder>(env.files);
        // The shorter overload commits within the click, so a test can check the result on the
        // next line. The longer one also gets the room, a queue and the load states; its result
        // arrives when `commits` is run.
        auto committer = inBackground
                             ? factory.createTrimCommitter(env.appData(), std::move(trimmer),
                                                           std::move(dryDecoder), env.roomInUse,
                                                           env.room, commits, loadStates)
                             : factory.createTrimCommitter(env.appData(), std::move(trimmer),
                                                           std::move(dryDecoder), env.roomInUse);
        // The presenter is given the load states just when commits run in the background. Without
        // them it has no reading to wait for, and the hint about a sound still being read does not
        // come into play.
        waveformPresenter = factory.createTrimWaveformPresenter(
            std::move(waveformView), std::move(navigatorView), std::move(buttonView),
            std::move(hintView), std::move(committer), std::move(noticeView), overlay, *tracker,
            *draft, env.roomInUse, inBackground ? &loadStates : nullptr);
    }

    // The preview over the overlay's sample cache, its cuts queued in `cuts`.
    std::unique_ptr<ITrimPreview> makePreview(ISamplePlayer& player, IClipRetirement& retirement) {
        // The preview will own this runner, so `cuts` is a borrowed pointer, valid only while the
        // returned preview lives. Keep the preview in a local and do not call settle() after it is
        // gone.
        auto runner = std::make_unique<test::QueuedWork>();
        cuts = runner.get();
        return factory.createTrimPreview(samples, std::move(runner), player, retirement, *tracker,
                                         *draft);
    }

    // Runs the readings and the cuts asked for, and those they ask for.
    void settle() {
        // A finished reading can queue a cut, so one pass over each queue is not enough; the loop
        // ends when both are empty. `cuts` is null in a test that made no preview, and then only
        // the readings count.
        while (reads->pending() + (cuts != nullptr ? cuts->pending() : 0) > 0) {
            reads->runAll();
            if (cuts != nullptr)
                cuts->runAll();
        }
    }

    const ITrimFactory& factory = trimFactory();
    // Declared ahead of all that refers to it: members are initialised in declaration order and
    // destroyed in reverse, so the gestures, the tracker and the decoder find it alive at both
    // ends.
    test::PresenterTestRoom env;
    Gesture& bee = env.add("Bee", 60);
    Gesture& wind = env.add("Wind", 61);
    Gesture& silent = env.add("Silent", 62);
    std::unique_ptr<ISelectedGestureTracker> tracker = modelFactory().createSelectedGestureTracker(
        env.room.getGestureCollection(), env.room.getUuidValue(), env.appData());
    std::unique_ptr<ITrimDraft> draft = modelFactory().createTrimDraft();
    test::FakeShowable overlay;
    std::shared_ptr<test::FakeShowableState> overlayShown = overlay.state();
    std::unique_ptr<test::FakeAudioDecoder> decoder =
        std::make_unique<test::FakeAudioDecoder>(env.files);
    // This state and `reads` are picked up before `samples` takes over the decoder and the runner.
    // Moving these declarations below `samples` would read them from null pointers.
    std::shared_ptr<test::FakeAudioDecoder::State> decoded = decoder->state();
    std::unique_ptr<test::QueuedWork> readRunner = std::make_unique<test::QueuedWork>();
    test::QueuedWork* reads = readRunner.get();
    // Owns the decoder and the runner from here on, leaving `decoder` and `readRunner` null. Tests
    // go through `decoded` and `reads` instead.
    SourceSampleCache samples{std::move(decoder), std::move(readRunner)};
    // Stays null until makePreview() sets it.
    test::QueuedWork* cuts = nullptr;
    // Owned by the fixture rather than by the committer, unlike the queue behind `cuts`, so it can
    // be run whatever has become of the presenter.
    test::QueuedWork commits;
    GestureLoadStates loadStates;

    // These states are null until buildWaveformPresenter() has run, and a second call points them
    // at new fakes.
    std::shared_ptr<test::FakeTrimWaveformState> waveform;
    std::shared_ptr<test::FakeTrimNavigatorState> navigator;
    std::shared_ptr<test::FakeButtonState> trimButton;
    std::shared_ptr<test::FakeLabelState> hint;
    std::shared_ptr<test::FakeNoticeState> notice;
    std::shared_ptr<test::FakeAudioTrimmer::State> trims;
    // Last member, so it is destroyed first, while the overlay, the tracker, the draft, the queue
    // and the load states it was built over still exist.
    std::unique_ptr<IPresenter> waveformPresenter;
};

TEST_F(TrimOverlayTest, TheTrimButtonIsEnabledExactlyWhileTheGestureHasASound) {
    auto view = std::make_unique<test::FakeEnableable>();
    auto button = view->state();
    auto presenter =
        factory.createTrimButtonEnablePresenter(std::move(view), silent.getSoundfileValue());
    env.giveSound(silent, "rain.wav"); // an import
    silent.getSoundfileValue().set("");
    // The first false is written at construction, before Silent has a sound. The true comes from
    // the import and the last false from the change of the sound file value, so the presenter
    // follows that value without being rebuilt.
    EXPECT_EQ(button->enabledCalls, (std::vector<bool>{false, true, false}));
    presenter.reset();
    EXPECT_TRUE(button->destroyed);
}

TEST_F(TrimOverlayTest, WithoutASelectedSoundTheOverlayIsEmptyAndCannotTrim) {
    select(2); // Silent has no sound
    buildWaveformPresenter();
    // Selecting before building means the presenter meets this state once, at construction, hence
    // a single clear.
    EXPECT_EQ(waveform->clearCount, 1);
    EXPECT_EQ(navigator->clearCount, 1);
    EXPECT_EQ(trimButton->enabledCalls, std::vector<bool>{false});
    EXPECT_TRUE(waveform->shownRanges.empty());

    // The user's moves change nothing while there is nothing to trim.
    waveform->dragSelection(0.3f, 0.4f);
    waveform->dragFade(0.5f, 0.5f);
    navigator->moveView(0.2f, 0.3f);
    // These are the values of a draft that no gesture has filled: the whole range, no fade, and a
    // view from the beginning. Each of the three moves above would have changed one of them.
    EXPECT_EQ(draft->getAbsoluteRange(), (std::pair<float, float>{0.0f, 1.0f}));
    EXPECT_EQ(draft->getFadeIn(), 0.0f);
    EXPECT_EQ(draft->getViewStart(), 0.0f);
    EXPECT_TRUE(waveform->shownRanges.empty());
}

// Built with nothing selected and then given Bee, so the lists hold what one selection draws.
// Comparing whole lists rather than last entries also proves that the sound is drawn once and not
// again for each value loaded.
TEST_F(TrimOverlayTest, SelectingAGestureShowsItsWholeSoundWithItsTrimAndFades) {
    setSegment(bee, 0.25f, 0.75f, 0.1f, 0.2f);
    buildWaveformPresenter();
    select(0);
    const std::string path = env.samplePath("bee.wav");
    EXPECT_EQ(navigator->shownFiles, std::vector<std::string>{path});
    EXPECT_EQ(waveform->shownRanges, (std::vector<test::ShownFileRange>{{path, 0.0f, 1.0f}}));
    // The view is the whole sound here, so the ratios of the window and of the sound are the same
    // numbers; the next test pulls them apart.
    EXPECT_EQ(waveform->selections, (std::vector<std::pair<float, float>>{{0.25f, 0.75f}}));
    EXPECT_EQ(waveform->fades, (std::vector<std::pair<float, float>>{{0.1f, 0.2f}}));
    EXPECT_EQ(waveform->selectionEnabledCalls, std::vector<bool>{true});
    EXPECT_EQ(waveform->fadeEnabledCalls, std::vector<bool>{true});
    EXPECT_EQ(navigator->views, (std::vector<std::pair<float, float>>{{0.0f, 1.0f}}));
    EXPECT_EQ(navigator->markedRanges, (std::vector<std::pair<float, float>>{{0.25f, 0.75f}}));
    // The leading false dates from construction, when nothing was selected.
    EXPECT_EQ(trimButton->enabledCalls, (std::vector<bool>{false, true}));

    select(std::nullopt);
    // One clear came at construction, the second from this deselection.
    EXPECT_EQ(waveform->clearCount, 2);
    EXPECT_EQ(navigator->clearCount, 2);
    EXPECT_EQ(trimButton->enabledCalls.back(), false);
}

TEST_F(TrimOverlayTest, TheWaveformWorksInRatiosOfTheShownWindowAndTheDraftInRatiosOfTheSound) {
    setSegment(bee, 0.25f, 0.75f, 0.0f, 0.0f);
    select(0);
    buildWaveformPresenter();

    navigator->moveView(0.5f, 1.0f);
    EXPECT_EQ(waveform->shownRanges.back(),
              (test::ShownFileRange{env.samplePath("bee.wav"), 0.5f, 1.0f}));
    // The window is half the sound, from 0.5 to 1.0, so the start is (0.25 - 0.5) / 0.5 = -0.5 and
    // the end (0.75 - 0.5) / 0.5 = 0.5. A selection that begins left of the window is passed on as
    // it is, not clamped to 0.
    EXPECT_EQ(waveform->selections.back(), (std::pair<float, float>{-0.5f, 0.5f}));
    EXPECT_EQ(navigator->views.back(), (std::pair<float, float>{0.5f, 1.0f}));

    // Dragging the selection is not drawn again: the waveform shows it.
    const std::size_t drawn = waveform->shownRanges.size();
    waveform->dragSelection(0.5f, 0.25f);
    // The drag ran backwards, from 0.5 to 0.25 of the window. These map to 0.5 + 0.5 * 0.5 = 0.75
    // and 0.5 + 0.25 * 0.5 = 0.625 of the sound, and the absolute range returns them in ascending
    // order.
    EXPECT_EQ(draft->getAbsoluteRange(), (std::pair<float, float>{0.625f, 0.75f}));
    EXPECT_EQ(navigator->markedRanges.back(), (std::pair<float, float>{0.625f, 0.75f}));
    waveform->dragFade(0.3f, 0.4f);
    // Fades are not scaled by the window: 0.3 stays 0.3 although only half the sound is shown.
    EXPECT_EQ(draft->getFadeIn(), 0.3f);
    EXPECT_EQ(draft->getFadeOut(), 0.4f);
    EXPECT_EQ(waveform->shownRanges.size(), drawn);

    // The model is untouched until the trim button.
    EXPECT_EQ(bee.getSegment().getTrimStartValue().get(), 0.25f);
    EXPECT_EQ(bee.getSegment().getFadeInValue().get(), 0.0f);
}

TEST_F(TrimOverlayTest, TheTrimButtonClosesTheOverlayAndCommitsTheDraft) {
    select(0);
    buildWaveformPresenter();
    // Looked up before the click, because the commit gives the gesture a new dry file and the old
    // name could not be asked for afterwards.
    const std::string oldDryPath = env.dryPath(env.dryNameOf(bee));
    waveform->dragSelection(0.25f, 0.5f);
    waveform->dragFade(0.1f, 0.2f);
    // This presenter commits in the foreground, so the cut, the new clip and the segment values
    // are all in place when click() returns.
    trimButton->click();

    EXPECT_EQ(overlayShown->visibleCalls, std::vector<bool>{false});
    const Segment& segment = bee.getSegment();
    EXPECT_EQ(segment.getTrimStartValue().get(), 0.25f);
    EXPECT_EQ(segment.getTrimEndValue().get(), 0.5f);
    EXPECT_EQ(segment.getFadeInValue().get(), 0.1f);
    EXPECT_EQ(segment.getFadeOutValue().get(), 0.2f);
    ASSERT_NE(bee.getAudioCache(), nullptr);
    EXPECT_EQ(bee.getAudioCache()->getNumSamples(), 1200u); // frames 1200..2400 of 4800
    // The name is asked for again here, so this is the file that the commit wrote.
    EXPECT_TRUE(env.files->isFile(env.dryPath(env.dryNameOf(bee))));
    // The room.json on disk still names the old file: the room saver deletes
    // it after its next write.
    EXPECT_TRUE(env.files->isFile(oldDryPath));
    EXPECT_TRUE(notice->notices.empty());
}

TEST_F(TrimOverlayTest, AnEmptyKeptRangeClosesTheOverlayAndChangesNothing) {
    select(0);
    buildWaveformPresenter();
    // Held to compare pointers later: equality then means the very same clip, not one cut again
    // with equal content. The shared pointer also keeps its address from being reused.
    const auto clip = bee.getAudioCache();
    waveform->dragSelection(0.4f, 0.4f);
    trimButton->click();
    EXPECT_EQ(overlayShown->visibleCalls, std::vector<bool>{false});
    // The empty range is caught before the trimmer is asked, so no file is written and there is no
    // failure to report.
    EXPECT_TRUE(trims->calls.empty());
    EXPECT_EQ(bee.getSegment().getTrimStartValue().get(), 0.0f);
    EXPECT_EQ(bee.getSegment().getTrimEndValue().get(), 1.0f);
    EXPECT_EQ(bee.getAudioCache(), clip);
    EXPECT_TRUE(notice->notices.empty());
}

TEST_F(TrimOverlayTest, AFailedCommitLeavesTheGestureAsItWasAndTellsTheUser) {
    select(0);
    buildWaveformPresenter();
    const auto clip = bee.getAudioCache();
    const std::string dryPath = env.dryPath(env.dryNameOf(bee));
    // Set after building, through the shared state, so the trimmer already inside the presenter's
    // committer refuses the next cut.
    trims->failing = true;
    waveform->dragSelection(0.25f, 0.5f);
    trimButton->click();

    EXPECT_EQ(overlayShown->visibleCalls, std::vector<bool>{false});
    // One call shows that the cut was tried, unlike the empty range above. The trim values, the
    // clip and the dry file must therefore wait for its success, or they would no longer match
    // each other here.
    EXPECT_EQ(trims->calls.size(), 1u);
    EXPECT_EQ(bee.getSegment().getTrimStartValue().get(), 0.0f);
    EXPECT_EQ(bee.getSegment().getTrimEndValue().get(), 1.0f);
    EXPECT_EQ(bee.getAudioCache(), clip);
    EXPECT_TRUE(env.files->isFile(dryPath));
    EXPECT_EQ(
        notice->notices,
        (std::vector<test::ShownNotice>{
            {"TRIM NOT APPLIED",
             "The trimmed sound could not be written, so the gesture keeps its previous sound.",
             "OK"}}));
}

// Covers the gap between the click and the end of the background work. The overlay closes in the
// click, so a commit that is dropped later has to report itself by a notice.
TEST_F(TrimOverlayTest, ACommitOvertakenInTheBackgroundIsToldAndItsDraftKeptForAnotherTry) {
    select(0);
    buildWaveformPresenter(true);
    waveform->dragSelection(0.25f, 0.5f);
    trimButton->click();
    EXPECT_EQ(overlayShown->visibleCalls, std::vector<bool>{false}) << "closed at once";
    // A value here marks the gesture as busy; the commit put it there on the click, before any of
    // its work ran.
    EXPECT_TRUE(loadStates.get(&bee).has_value());

    // Any time between the click and the run will do: the work is still queued, and it finds on
    // finishing that the gesture is not as it was when the trim was chosen.
    bee.getKeyValue().set(70); // moved while it was cut
    // Work that is run may queue more, so this repeats until nothing is pending.
    while (commits.pending() > 0)
        commits.runAll();

    EXPECT_EQ(bee.getSegment().getTrimStartValue().get(), 0.0f);
    EXPECT_EQ(
        notice->notices,
        (std::vector<test::ShownNotice>{
            {"TRIM NOT APPLIED",
             "The gesture, its sound or the room changed while the trim was being made, so the "
             "trim was dropped.",
             "OK"}}));
    // The gesture kept its start of 0.0 while the draft still holds the dragged range, so the user
    // can press Trim again without redoing the edit.
    EXPECT_EQ(draft->getTrimStart(), 0.25f);
    EXPECT_EQ(draft->getTrimEnd(), 0.5f);
}

// Just after a room opened, its gestures' sounds are still being read; a
// trim chosen then was refused after the click ("TRIM NOT APPLIED"), though
// the overlay had offered it. Now "Trim" is unavailable and the hint says
// why until the sound is there; the edit goes on meanwhile.
TEST_F(TrimOverlayTest, WhileTheSoundIsReadTrimIsUnavailableAndSaysWhyThenCommits) {
    select(0);
    // Set before the presenter is built, so the very first state of the button must already take
    // it into account. A ratio of 0.0 is still a value and counts as reading; nullopt is what says
    // there is none.
    loadStates.set(&bee, 0.0f); // the room's opening reads Bee's dry file
    buildWaveformPresenter(true);
    // Pairs the button with the newest hint, since the two must change together. The "-" stands
    // for a hint that was never written, which keeps it apart from one that was written and then
    // cleared.
    const auto shown = [this] {
        return std::pair{trimButton->enabled, hint->texts.empty() ? "-" : hint->texts.back()};
    };
    const std::string reading = TrimWaveformPresenter::kStillReadingHint;
    EXPECT_EQ(shown(), (std::pair{false, reading}));

    waveform->dragSelection(0.25f, 0.5f);
    trimButton->click(); // on a disabled button: nothing happens
    EXPECT_TRUE(overlayShown->visibleCalls.empty());
    // Nothing was queued either, so the click is not remembered and carried out once the sound has
    // been read.
    EXPECT_EQ(commits.pending(), 0u);
    EXPECT_TRUE(notice->notices.empty());

    // The load state belongs to one gesture: Bee's reading does not hold up Wind, and coming back
    // to Bee brings the hint back.
    select(1); // Wind is not being read
    EXPECT_EQ(shown(), (std::pair{true, std::string()}));
    select(0);
    EXPECT_EQ(shown(), (std::pair{false, reading}));
    // Dragged a second time because selecting Wind replaced the draft, and with it the first drag.
    waveform->dragSelection(0.25f, 0.5f);

    // Clearing the state is enough to enable the button; the selection is not touched again, so
    // the presenter must be listening to the load states as well as to the tracker.
    loadStates.set(&bee, std::nullopt); // read
    EXPECT_EQ(shown(), (std::pair{true, std::string()}));
    trimButton->click();
    EXPECT_EQ(overlayShown->visibleCalls, std::vector<bool>{false});
    // Its own commit under way leaves Trim available: another replaces it.
    EXPECT_TRUE(loadStates.get(&bee).has_value());
    EXPECT_EQ(shown(), (std::pair{true, std::string()}));
    while (commits.pending() > 0)
        commits.runAll();
    // The commit took the range of the second drag, made while Trim was still unavailable.
    EXPECT_EQ(bee.getSegment().getTrimStartValue().get(), 0.25f);
    EXPECT_EQ(bee.getSegment().getTrimEndValue().get(), 0.5f);
    EXPECT_TRUE(notice->notices.empty());
}

TEST_F(TrimOverlayTest, AnEditLeftByClosingTheOverlayIsShownAgainUntilTheSourceChanges) {
    // Wind gets a trim of its own, so that its range can be told from Bee's whole sound and from
    // the edit made below.
    setSegment(wind, 0.1f, 0.9f, 0.0f, 0.0f);
    select(0);
    buildWaveformPresenter();
    auto openButtonView = std::make_unique<test::FakeButton>();
    auto openButton = openButtonView->state();
    auto opener =
        factory.createTrimComponentVisibilityPresenter(std::move(openButtonView), overlay);

    openButton->click();
    waveform->dragSelection(0.3f, 0.6f);
    overlay.setVisible(false); // the overlay's close button
    openButton->click();
    EXPECT_EQ(overlayShown->visibleCalls, (std::vector<bool>{true, false, true}));
    // Closing hides the overlay and leaves the draft alone, and opening does not load the gesture
    // again, so the unsaved 0.3 to 0.6 survives.
    EXPECT_EQ(draft->getAbsoluteRange(), (std::pair<float, float>{0.3f, 0.6f}));

    select(1);
    // A new source does load the draft anew, here from Wind's segment, and Bee's unsaved edit is
    // gone.
    EXPECT_EQ(draft->getAbsoluteRange(), (std::pair<float, float>{0.1f, 0.9f}));
    EXPECT_EQ(navigator->shownFiles.back(), env.samplePath("wind.wav"));

    opener.reset();
    EXPECT_TRUE(openButton->destroyed);
}

TEST_F(TrimOverlayTest, ZoomButtonsFollowTheViewAndAChangeOfSource) {
    select(0);
    buildWaveformPresenter();
    auto inView = std::make_unique<test::FakeButton>();
    auto outView = std::make_unique<test::FakeButton>();
    auto zoomIn = inView->state();
    auto zoomOut = outView->state();
    auto inPresenter =
        factory.createTrimZoomPresenter(std::move(inView), *draft, TrimZoomDirection::In);
    auto outPresenter =
        factory.createTrimZoomPresenter(std::move(outView), *draft, TrimZoomDirection::Out);
    // The view starts as the whole sound, so there is nothing to zoom out to, and both buttons are
    // told so at construction.
    EXPECT_EQ(zoomIn->enabledCalls, std::vector<bool>{true});
    EXPECT_EQ(zoomOut->enabledCalls, std::vector<bool>{false});

    zoomIn->click();
    // Zooming in halves the window around its middle: 0.0 to 1.0 becomes 0.25 to 0.75.
    EXPECT_EQ(draft->getViewStart(), 0.25f);
    EXPECT_EQ(draft->getViewEnd(), 0.75f);
    EXPECT_EQ(waveform->shownRanges.back().start, 0.25f);
    EXPECT_TRUE(zoomOut->enabled);

    // With the click above, the width is now 1 / 2^13 = 1/8192 of the sound, and the zoom-in
    // button must switch itself off there.
    for (int i = 0; i < 12; ++i) // thirteen halvings reach the narrowest window
        zoomIn->click();
    EXPECT_FALSE(zoomIn->enabled);
    EXPECT_TRUE(zoomOut->enabled);
    zoomOut->click();
    EXPECT_TRUE(zoomIn->enabled);

    // Another source shows its whole sound, and the buttons say so at once.
    select(1);
    EXPECT_TRUE(zoomIn->enabled);
    EXPECT_FALSE(zoomOut->enabled);

    inPresenter.reset();
    outPresenter.reset();
    EXPECT_TRUE(zoomIn->destroyed && zoomOut->destroyed);
    // The draft outlives both presenters. After the switch to Wind its view is whole again, so the
    // zoomIn() below changes it for certain, and a listener left behind would add an entry to this
    // list.
    const std::size_t told = zoomOut->enabledCalls.size();
    draft->zoomIn(); // no presenter left to hear it
    EXPECT_EQ(zoomOut->enabledCalls.size(), told);
}

TEST_F(TrimOverlayTest, DestroyingTheWaveformPresenterStopsItListeningAndFreesItsViews) {
    select(0);
    buildWaveformPresenter();
    waveformPresenter.reset();
    EXPECT_TRUE(waveform->destroyed && navigator->destroyed && trimButton->destroyed &&
                notice->destroyed);
    // The trimmer sits inside the committer that the presenter owns, so its destruction shows that
    // the whole chain was freed.
    EXPECT_TRUE(trims->destroyed);
    select(1);
    draft->zoomIn();
    // The one drawing comes from building with Bee selected. The new selection and the zoom would
    // each have drawn again had the presenter still been listening.
    EXPECT_EQ(waveform->shownRanges.size(), 1u);
}

// The sound is read and the excerpt cut by the background runners, never in
// the click: the button shows the play as started at once, and the player
// starts at the first tick that finds the excerpt loaded.
TEST_F(TrimOverlayTest, ThePreviewButtonPlaysTheDraftsExcerptOnceCutAndStopsWithTheOverlay) {
    select(0);
    FakeSamplePlayer player;
    KeepingRetirement retirement;
    auto preview = makePreview(player, retirement);
    auto buttonView = std::make_unique<test::FakeButton>();
    auto clockView = std::make_unique<test::FakeClock>();
    auto visibleValue = std::make_unique<Value<bool>>(true);
    auto button = buttonView->state();
    auto clock = clockView->state();
    // Moving the unique_ptr does not move the Value it points to, so this reference stays good
    // while the presenter lives and must not be used after presenter.reset().
    Value<bool>& visible = *visibleValue;
    auto presenter =
        factory.createTrimPreviewPresenter(std::move(buttonView), std::move(clockView),
                                           std::move(visibleValue), player, *preview, *draft);
    EXPECT_EQ(button->toggleStates, std::vector<bool>{false});

    using PlayerCall = FakeSamplePlayer::Call;
    // The second half of Bee's 4800 frames, hence the 2400 samples expected below.
    draft->setTrim(0.5f, 1.0f);
    button->click();
    EXPECT_TRUE(decoded->decodedPaths.empty()) << "nothing read in the click";
    EXPECT_TRUE(player.calls.empty());
    EXPECT_TRUE(clock->listenersNeedTicks()) << "the play waits for its excerpt";
    clock->tick();
    EXPECT_EQ(button->toggleStates, (std::vector<bool>{false, true})) << "shown as started";
    EXPECT_TRUE(player.calls.empty());

    reads->runAll();
    EXPECT_TRUE(player.calls.empty()) << "the excerpt is cut in the background";
    // The reading finished and asked for the cut itself, with no tick in between.
    ASSERT_EQ(cuts->pending(), 1u);
    cuts->runAll();
    // The clip is handed to the player as the cut ends; starting it is left to the next tick.
    EXPECT_EQ(player.calls, std::vector{PlayerCall::LoadSample});
    ASSERT_NE(player.sample, nullptr);
    EXPECT_EQ(player.sample->getNumSamples(), 2400u);
    clock->tick();
    EXPECT_EQ(player.calls, (std::vector{PlayerCall::LoadSample, PlayerCall::Play}));
    EXPECT_EQ(decoded->decodedPaths.size(), 1u);

    // The fake does not start playing by itself, so the test sets this where a real player would
    // after Play.
    player.playing = true;
    clock->tick();
    button->click();
    EXPECT_EQ(player.calls.back(), PlayerCall::Stop);
    player.playing = false;
    clock->tick();
    // After the initial false, the ticks bring true while the play waits, false once Play was
    // asked for with `playing` still unset, true when it is set, and false when it is cleared.
    EXPECT_EQ(button->toggleStates, (std::vector<bool>{false, true, false, true, false}));

    // The sound read now, a click cuts again in the background and a second
    // click before the excerpt arrives calls the play off.
    player.calls.clear();
    draft->setTrim(0.0f, 0.25f);
    button->click();
    EXPECT_TRUE(player.calls.empty());
    button->click();
    // The second click stops the player although it never started, and takes back the waiting
    // play. The cut already queued is not withdrawn, which is why a load still follows.
    EXPECT_EQ(player.calls, std::vector{PlayerCall::Stop});
    settle();
    clock->tick();
    EXPECT_EQ(player.calls, (std::vector{PlayerCall::Stop, PlayerCall::LoadSample}))
        << "loaded, not played";
    EXPECT_EQ(player.sample->getNumSamples(), 1200u);
    // With the play called off and the excerpt loaded, nothing is waiting, so the clock may sleep.
    EXPECT_FALSE(clock->listenersNeedTicks());

    // So does hiding the overlay.
    player.calls.clear();
    button->click();
    visible.set(false);
    settle();
    clock->tick();
    // The trim is the same as for the last load, yet the click had it cut and loaded again. As
    // with the second click, hiding drops the play and not the cut.
    EXPECT_EQ(player.calls, (std::vector{PlayerCall::Stop, PlayerCall::LoadSample}));
    visible.set(true);

    player.calls.clear();
    visible.set(false);
    visible.set(true);
    // Hiding stops the player even with no play waiting, and showing again neither stops nor
    // starts it.
    EXPECT_EQ(player.calls, std::vector{PlayerCall::Stop});

    presenter.reset();
    EXPECT_TRUE(button->destroyed && clock->destroyed);
}

// Before the first play the transport shows the length of the selected part:
// from the moment the overlay opens (once the background has read the sound)
// and after every change of the selection (which wakes the clock for the
// tick that measures it); nothing is decoded while the overlay is hidden, and
// while the player sounds the length is that of what it plays.
TEST_F(TrimOverlayTest, ThePreviewShowsTheSelectedLengthUntilItPlays) {
    select(0); // 4800 frames at 48 kHz
    FakeSamplePlayer player;
    KeepingRetirement retirement;
    auto preview = makePreview(player, retirement);
    auto clockView = std::make_unique<test::FakeClock>();
    auto clock = clockView->state();
    // Begins hidden, so that the tick below can prove that a hidden overlay asks for no reading.
    auto visibleValue = std::make_unique<Value<bool>>(false);
    Value<bool>& visible = *visibleValue;
    auto presenter = factory.createTrimPreviewPresenter(
        std::make_unique<test::FakeButton>(), std::move(clockView), std::move(visibleValue), player,
        *preview, *draft);
    const auto& duration = preview->getDurationSecondsValue();
    clock->tick();
    EXPECT_EQ(duration.get(), 0.0f);
    EXPECT_TRUE(decoded->decodedPaths.empty()) << "nothing decoded for a hidden overlay";

    visible.set(true);
    EXPECT_TRUE(decoded->decodedPaths.empty()) << "nothing read as the overlay opens";
    EXPECT_EQ(duration.get(), 0.0f);
    EXPECT_FALSE(clock->listenersNeedTicks()) << "the length comes with the sound, unpolled";
    // The length is published as the reading ends, without a tick: 4800 frames / 48000 per second
    // = 0.1 s. No excerpt is needed for it, and this test never runs `cuts`.
    reads->runAll();
    EXPECT_FLOAT_EQ(duration.get(), 0.1f) << "the whole sound once it has been read";
    EXPECT_FALSE(clock->listenersNeedTicks()) << "measured: the clock may sleep";
    // Compared with greater-than below, as the number of wakes for one change of the trim is not
    // fixed.
    const int wakes = clock->wakes;
    draft->setTrim(0.25f, 0.75f);
    EXPECT_GT(clock->wakes, wakes) << "a new selection wakes the clock";
    EXPECT_TRUE(clock->listenersNeedTicks());
    clock->tick();
    // Half the sound, 0.25 to 0.75, is 2400 frames or 0.05 s. It is measured from the samples
    // already read, so the decoder is not called again.
    EXPECT_FLOAT_EQ(duration.get(), 0.05f);
    EXPECT_FALSE(clock->listenersNeedTicks());
    EXPECT_EQ(decoded->decodedPaths.size(), 1u) << "decoded once";

    player.playing = true;
    // Three quarters would be 0.075 s, but the tick below must not publish that while the player
    // sounds; it appears at the first tick after the player stops.
    draft->setTrim(0.0f, 0.75f);
    clock->tick();
    EXPECT_FLOAT_EQ(duration.get(), 0.05f) << "while it plays";
    player.playing = false;
    clock->tick();
    EXPECT_FLOAT_EQ(duration.get(), 0.075f);
}

TEST_F(TrimOverlayTest, AFailedPreviewLoadStillStartsThePlayer) {
    select(2); // no sound: nothing to load
    FakeSamplePlayer player;
    KeepingRetirement retirement;
    auto preview = makePreview(player, retirement);
    auto buttonView = std::make_unique<test::FakeButton>();
    auto button = buttonView->state();
    auto presenter = factory.createTrimPreviewPresenter(
        std::move(buttonView), std::make_unique<test::FakeClock>(),
        std::make_unique<Value<bool>>(true), player, *preview, *draft);
    button->click();
    // With nothing to cut there is nothing to wait for: Play goes out within the click, with no
    // tick, no queued work and no load before it.
    EXPECT_EQ(player.calls, std::vector<FakeSamplePlayer::Call>{FakeSamplePlayer::Call::Play});
}

TEST_F(TrimOverlayTest, ThePlayheadFollowsThePlayerWithinTheKeptRangeAndOnlyInsideTheWindow) {
    FakeSamplePlayer player;
    auto playheadView = std::make_unique<test::FakePlayhead>();
    auto clockView = std::make_unique<test::FakeClock>();
    auto playhead = playheadView->state();
    auto clock = clockView->state();
    auto presenter = factory.createTrimPlayheadPresenter(std::move(playheadView),
                                                         std::move(clockView), player, *draft);
    // Hidden from the start, before any tick.
    EXPECT_EQ(playhead->enabledCalls, std::vector<bool>{false});

    draft->setTrim(0.2f, 0.6f);
    clock->tick(); // stopped
    EXPECT_TRUE(playhead->positions.empty());
    EXPECT_FALSE(playhead->shown());

    // The position is a ratio of the kept range, 0.2 to 0.6, and is turned first into a ratio of
    // the sound, then of the window. For 0.5 this is 0.2 + 0.5 * 0.4 = 0.4, and in a window of 0.0
    // to 0.5 it is 0.4 / 0.5 = 0.8. A position that is not a number counts as 0, the start of the
    // range.
    const struct {
        float position;
        float viewStart;
        float viewEnd;
        float shownAt;
        bool shown;
    } cases[] = {
        {0.5f, 0.0f, 1.0f, 0.4f, true},
        {0.0f, 0.0f, 1.0f, 0.2f, true},
        {std::numeric_limits<float>::quiet_NaN(), 0.0f, 1.0f, 0.2f,
         true},                           // a player without a clip
        {0.5f, 0.0f, 0.5f, 0.8f, true},   // zoomed in
        {0.5f, 0.5f, 1.0f, -0.2f, false}, // left of the window
        {1.0f, 0.0f, 0.5f, 1.2f, false},  // right of it
    };
    player.playing = true;
    for (const auto& c : cases) {
        draft->setView(c.viewStart, c.viewEnd);
        player.position = c.position;
        clock->tick();
        ASSERT_FALSE(playhead->positions.empty());
        // Compared with a tolerance because the two conversions round in float. The position is
        // written outside the window too, where -0.2 or 1.2 goes with a hidden playhead.
        EXPECT_NEAR(playhead->positions.back(), c.shownAt, 1e-6f)
            << c.position << " " << c.viewStart;
        EXPECT_EQ(playhead->shown(), c.shown) << c.position << " " << c.viewStart;
    }

    // Moving the selection moves the playhead with it.
    draft->setView(0.0f, 1.0f);
    player.position = 0.5f;
    draft->setTrim(0.6f, 1.0f);
    clock->tick();
    // The same player position in the new range: 0.6 + 0.5 * 0.4 = 0.8.
    EXPECT_NEAR(playhead->positions.back(), 0.8f, 1e-6f);

    player.playing = false;
    clock->tick();
    EXPECT_FALSE(playhead->shown());
    presenter.reset();
    EXPECT_TRUE(clock->destroyed && playhead->destroyed);
}

TEST_F(TrimOverlayTest, TheSoundNameIsTheImportedFilesNameOfTheSelectedSound) {
    auto view = std::make_unique<test::FakeLabel>();
    auto label = view->state();
    auto presenter = factory.createTrimSourceNameLabelPresenter(std::move(view), *tracker,
                                                                env.room.getSamplePool());
    select(0);
    select(1);
    select(2); // no sound
    select(1);
    // Done while Wind is selected, and the label does not react: the seven texts below are one
    // from construction and one for each of the six selections. The missing record shows when Wind
    // is selected again.
    env.room.removeSample("wind.wav");
    select(0);
    select(1); // no sample record for it any more
    EXPECT_EQ(label->texts,
              (std::vector<std::string>{"", "bee.wav source.wav", "wind.wav source.wav", "",
                                        "wind.wav source.wav", "bee.wav source.wav", ""}));
    presenter.reset();
    EXPECT_TRUE(label->destroyed);
}

} // namespace
} // namespace tk::qel::core
