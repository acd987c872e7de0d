// The trim overlay over a real plug-in instance, driven with synthesised
// drags: layout, select, fade, commit (a new dry file, a changed segment, a
// re-render written to disk), failures told on its own notice panel with
// nothing changed, cancel, zoom, and the preview stopped on hide.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "audio/MixerEngine.h"
#include "core/model/gesture/Segment.h"
#include "plugin/ui/trim/TrimComponent.h"
#include "support/plugin/MessageLoop.h"
#include "support/plugin/ProcessorWithSound.h"
#include "support/plugin/ScopedFileSizeLimit.h"
#include "support/uicore/SyntheticMouse.h"

namespace tk::qel {
namespace {

using test::ProcessorWithSound;
using uicore::testing::SyntheticMouse;
using Bounds = juce::Rectangle<int>;

// Each test gets its own processor and an overlay that starts hidden, as in the editor, while the
// imported and rendered sound is made once for the suite and copied into the test's room. Tests
// show the overlay, drive its widgets with synthetic input, and then compare the gesture's
// segment, its cached clip and the files on disk with what they noted beforehand.
class TrimOverlay : public ::testing::Test {
protected:
    TrimOverlay() {
        auto& p = *fixture.processor;
        trim = std::make_unique<TrimComponent>(p.room, p.mixer.getEngine().getPreviewPlayer(),
                                               p.mixer.getClipRetirement(),
                                               p.appState.getRoomInUseValue());
        // Closing does no more than hide the overlay, so whatever else must happen then, such as
        // stopping the preview, has to follow from the change of visibility.
        trim->onClose = [this] { trim->setVisible(false); };
        trim->setVisible(false);
        trim->setBounds(0, 0, 960, 700);
    }

    // The overlay was built on references into the processor, so it has to go first.
    ~TrimOverlay() override { trim.reset(); }

    core::Segment& segment() { return fixture.gesture().getSegment(); }

    // The sound is imported and rendered once, while no test's instance
    // runs (an instance's clocks would tick while the import waits).
    static void SetUpTestSuite() { imported = ProcessorWithSound::importedTemplate(48000); }
    // Released with the suite rather than at process exit, when static objects are destroyed.
    static void TearDownTestSuite() { imported.reset(); }

    // Opens a room whose gesture has a one-second stereo sound imported and
    // rendered: a copy of the one the suite made.
    void openImportedSound() {
        // These checks fix the starting point the tests count from: one stored render, its cache
        // loaded and an idle queue. A failed ASSERT here returns from this helper, not from the
        // calling test.
        ASSERT_TRUE(imported->ok()) << "the sound is imported and rendered";
        ASSERT_TRUE(fixture.openCopyOf(*imported));
        ASSERT_TRUE(fixture.renderQueueIdle());
        ASSERT_EQ(fixture.filesIn("binauralized").size(), 1u);
        ASSERT_NE(fixture.gesture().getBinauralCache(), nullptr) << "the stored render is loaded";
    }

    // A drag across the overlay's waveform between two ratios of its width.
    void dragOnWaveform(float from, float to, float y = 60.0f) {
        // Moves in eight equal steps, as a real drag would arrive. From 0.25 to 0.75 on a
        // 691-pixel waveform that is about 43 pixels a step, starting near x = 173 and ending near
        // 518. The default height keeps clear of the fade handles at the top.
        auto& waveform = trim->waveform();
        const auto w = static_cast<float>(waveform.getWidth());
        SyntheticMouse mouse(waveform);
        mouse.press(from * w, y);
        for (int step = 1; step <= 8; ++step)
            mouse.drag((from + (to - from) * static_cast<float>(step) / 8.0f) * w, y);
        mouse.release(to * w, y);
    }

    // triggerClick posts the click instead of running it at once, so the message loop has to turn
    // before its effects can be checked.
    static void click(juce::Button& button) {
        button.triggerClick();
        test::runMessages(30);
    }

    static inline std::unique_ptr<test::RoomTemplate> imported;

    // Declared before the overlay so that it is built first and destroyed last.
    ProcessorWithSound fixture;
    std::unique_ptr<TrimComponent> trim;
};

// The expected card is 80% of the 960 by 700 window, centred: 768 by 560 at (96, 70). Inside it,
// the zoom buttons and the navigator share the waveform's span from x = 134 to 825 with gaps of 8,
// and the two 100-pixel buttons sit 12 apart around the window's centre at x = 480.
TEST_F(TrimOverlay, LaysOutItsCardInTheEditorWindow) {
    struct Case {
        const char* name;
        juce::Component& child;
        Bounds expected;
    };
    const Case cases[] = {
        {"header", trim->header(), {96, 70, 768, 30}},
        {"zoom out", trim->zoomOutButton(), {134, 165, 26, 26}},
        {"navigator", trim->navigatorArea(), {168, 161, 623, 34}},
        {"zoom in", trim->zoomInButton(), {799, 165, 26, 26}},
        {"waveform", trim->waveformArea(), {134, 203, 691, 307}},
        {"transport", trim->transport(), {134, 518, 691, 50}},
        {"trim", trim->trimButton(), {374, 584, 100, 30}},
        {"cancel", trim->cancelButton(), {486, 584, 100, 30}},
        {"notice", trim->noticePanel(), {0, 0, 960, 700}},
    };
    EXPECT_EQ(trim->panelBounds(), Bounds(96, 70, 768, 560));
    for (const auto& c : cases)
        EXPECT_EQ(c.child.getBounds(), c.expected) << c.name;
    // Relative to its own area, which it fills, hence the origin at zero.
    EXPECT_EQ(trim->waveform().getBounds(), Bounds(0, 0, 691, 307));

    trim->setBounds(0, 0, 10, 10); // tiny: nothing negative
    for (auto* child : trim->getChildren()) {
        EXPECT_GE(child->getWidth(), 0);
        EXPECT_GE(child->getHeight(), 0);
    }
}

TEST_F(TrimOverlay, SelectFadeAndCommitWritesANewDryFileAndRendersIt) {
    openImportedSound();
    // File names are noted as well as counts, because one file before and one file after would
    // look the same if nothing had been replaced.
    const auto dryBefore = fixture.filesIn("dry");
    const auto renderBefore = fixture.filesIn("binauralized");
    ASSERT_EQ(dryBefore.size(), 1u);
    const auto dryClipBefore = fixture.gesture().getAudioCache();

    trim->setVisible(true);
    EXPECT_TRUE(trim->trimButton().isEnabled());
    dragOnWaveform(0.25f, 0.75f);
    // The fade-in handle sits at the selection's left edge, at the top.
    const float w = static_cast<float>(trim->waveform().getWidth());
    {
        // Drags the handle from 0.25 to 0.35 of the file. Fades are measured against the
        // selection, which is 0.5 long, so the fade-in comes out as 0.1 / 0.5 = 0.2.
        SyntheticMouse mouse(trim->waveform());
        mouse.press(0.25f * w, 4.0f);
        mouse.drag(0.30f * w, 4.0f);
        mouse.drag(0.35f * w, 4.0f);
        mouse.release(0.35f * w, 4.0f);
    }
    EXPECT_FLOAT_EQ(segment().getTrimStartValue().get(), 0.0f) << "nothing before Trim";

    click(trim->trimButton());
    EXPECT_FALSE(trim->isVisible()) << "Trim hides the overlay";
    EXPECT_NEAR(segment().getTrimStartValue().get(), 0.25f, 0.01f);
    EXPECT_NEAR(segment().getTrimEndValue().get(), 0.75f, 0.01f);
    EXPECT_NEAR(segment().getFadeInValue().get(), 0.2f, 0.02f);
    // The old clip is still held by the test, so its address cannot be reused and a different
    // pointer does mean a new clip.
    ASSERT_NE(fixture.gesture().getAudioCache(), dryClipBefore);
    // Half of the one-second sound at 48 kHz is 24,000 frames; the margin of 600 allows for
    // dragging in whole pixels and steps.
    EXPECT_NEAR(static_cast<double>(fixture.gesture().getAudioCache()->getNumSamples()), 24000.0,
                600.0);

    EXPECT_NE(fixture.renderState(), core::RenderState::Idle) << "a re-render is queued";
    // The old dry file goes once a room.json naming the new one is on disk.
    ASSERT_TRUE(ProcessorWithSound::runUntil([&] { return fixture.filesIn("dry").size() == 1; }))
        << "the old dry file is replaced";
    EXPECT_NE(fixture.filesIn("dry")[0].getFileName(), dryBefore[0].getFileName());
    // All three conditions must hold at once: an idle queue alone could be seen too early, and a
    // single file could still be the old render.
    ASSERT_TRUE(ProcessorWithSound::runUntil([&] {
        const auto renders = fixture.filesIn("binauralized");
        return fixture.renderQueueIdle() && renders.size() == 1 &&
               renders[0].getFileName() != renderBefore[0].getFileName();
    })) << "the new render is written in place of the old one";
    EXPECT_FALSE(trim->noticePanel().isVisible());
}

// The transport reads the selected part's length from the moment the overlay
// opens and follows the selection, before anything plays.
TEST_F(TrimOverlay, TheTimeShowsTheSelectedLengthBeforeAnythingPlays) {
    openImportedSound();
    auto& time = trim->transport().timeLabel();
    // Reads the seconds after the slash: "00:00.00 / 00:01.00" gives 1.0. It suits lengths under a
    // minute, and a text of another shape yields 0, which fails the comparison.
    const auto length = [&time] {
        return time.getText().fromFirstOccurrenceOf(" / 00:", false, false).getDoubleValue();
    };
    trim->setVisible(true);
    EXPECT_TRUE(ProcessorWithSound::runUntil([&] {
        return time.getText() == "00:00.00 / 00:01.00";
    })) << time.getText();
    dragOnWaveform(0.25f, 0.75f);
    EXPECT_TRUE(ProcessorWithSound::runUntil([&] { return std::abs(length() - 0.5) < 0.02; }))
        << time.getText();
    EXPECT_TRUE(time.getText().startsWith("00:00.00 / ")) << "nothing played";
}

// Checks every trace a half-finished commit could leave: the segment's range, the cached clip, the
// dry folder and the render queue must all be as they were.
TEST_F(TrimOverlay, AFailedCommitIsToldAndChangesNothing) {
    openImportedSound();
    const auto dryBefore = fixture.filesIn("dry");
    const auto clipBefore = fixture.gesture().getAudioCache();

    trim->setVisible(true);
    dragOnWaveform(0.1f, 0.6f);
    {
        // The disk fills up: the trimmed file cannot be written.
        const test::ScopedFileSizeLimit limit(1024);
        // Clicked inside the block, so the limit is in force while the file is written and lifted
        // before anything else touches the disk.
        click(trim->trimButton());
    }
    EXPECT_TRUE(trim->isVisible()) << "shown again for its notice";
    ASSERT_TRUE(trim->noticePanel().isVisible());
    EXPECT_EQ(trim->noticePanel().titleLabel().getText(), "TRIM NOT APPLIED");
    EXPECT_FLOAT_EQ(segment().getTrimStartValue().get(), 0.0f);
    EXPECT_FLOAT_EQ(segment().getTrimEndValue().get(), 1.0f);
    EXPECT_EQ(fixture.gesture().getAudioCache(), clipBefore);
    const auto dryAfter = fixture.filesIn("dry");
    // One file under its old name shows both that the source was kept and that no partial new file
    // was left behind.
    ASSERT_EQ(dryAfter.size(), 1u);
    EXPECT_EQ(dryAfter[0].getFileName(), dryBefore[0].getFileName());
    EXPECT_TRUE(fixture.renderQueueIdle());

    click(trim->noticePanel().confirmButton());
    EXPECT_FALSE(trim->noticePanel().isVisible());
    EXPECT_FALSE(trim->isVisible()) << "hidden again once the notice is dismissed";
}

TEST_F(TrimOverlay, ARoomHeldElsewhereRefusesTheTrim) {
    openImportedSound();
    trim->setVisible(true);
    dragOnWaveform(0.2f, 0.5f);
    // Set after the drag, so the refusal comes from the commit and not from the editing. The
    // notice must carry a title other than the one for a failed write.
    fixture.processor->appState.getRoomInUseValue().set(true);
    click(trim->trimButton());
    ASSERT_TRUE(trim->noticePanel().isVisible());
    EXPECT_NE(trim->noticePanel().titleLabel().getText(), "TRIM NOT APPLIED");
    EXPECT_FLOAT_EQ(segment().getTrimStartValue().get(), 0.0f);
    fixture.processor->appState.getRoomInUseValue().set(false);
}

// The selection lives in a draft apart from the segment: cancelling leaves the segment at the
// whole file, 0 to 1, and the draft is still there when the overlay is shown again.
TEST_F(TrimOverlay, CancelKeepsTheTrimAndReopeningShowsTheAbandonedEdit) {
    openImportedSound();
    trim->setVisible(true);
    dragOnWaveform(0.3f, 0.6f);
    click(trim->cancelButton());
    EXPECT_FALSE(trim->isVisible());
    EXPECT_FLOAT_EQ(segment().getTrimStartValue().get(), 0.0f);
    EXPECT_FLOAT_EQ(segment().getTrimEndValue().get(), 1.0f);

    trim->setVisible(true);
    EXPECT_NEAR(trim->waveform().getSelectionStart(), 0.3f, 0.01f) << "the draft survives";
    trim->header().onClose();
    EXPECT_FALSE(trim->isVisible()) << "the header's close button closes too";
}

TEST_F(TrimOverlay, ZoomButtonsFollowTheView) {
    openImportedSound();
    trim->setVisible(true);
    EXPECT_FALSE(trim->zoomOutButton().isEnabled()) << "the whole file is shown";
    EXPECT_TRUE(trim->zoomInButton().isEnabled());
    click(trim->zoomInButton());
    // One click halves the view, from the whole file to 0.5 of it.
    EXPECT_NEAR(trim->navigator().getViewEnd() - trim->navigator().getViewStart(), 0.5f, 1e-3);
    EXPECT_TRUE(trim->zoomOutButton().isEnabled());
    // The loop normally ends when the button is disabled at the shortest view; the bound of 40
    // keeps a button that never disables from hanging the test, and the check below then fails.
    for (int i = 0; i < 40 && trim->zoomInButton().isEnabled(); ++i)
        click(trim->zoomInButton());
    EXPECT_FALSE(trim->zoomInButton().isEnabled()) << "as short as allowed";
    EXPECT_TRUE(trim->waveform().isVisible());
}

TEST_F(TrimOverlay, HidingStopsThePreviewAndWithoutAGestureEverythingIsEmpty) {
    openImportedSound();
    auto& player = fixture.processor->mixer.getEngine().getPreviewPlayer();
    trim->setVisible(true);
    dragOnWaveform(0.1f, 0.9f);
    click(trim->transport().playPauseButton());
    juce::AudioBuffer<float> buffer(2, ProcessorWithSound::kBlock);
    juce::MidiBuffer midi;
    ASSERT_TRUE(ProcessorWithSound::runUntil([&] {
        // No audio device runs here, so the test calls processBlock itself on each poll; without
        // it the player would not take up the start or the stop.
        fixture.processor->processBlock(buffer, midi);
        return player.isPlaying();
    })) << "the preview plays";
    trim->onClose();
    ASSERT_TRUE(ProcessorWithSound::runUntil([&] {
        fixture.processor->processBlock(buffer, midi);
        return !player.isPlaying();
    })) << "hiding the overlay stops it";

    // With nothing selected, the trim button and the transport's name must empty themselves even
    // though the overlay is hidden.
    fixture.processor->room.getSelectedGestureIndexValue().set(std::nullopt);
    EXPECT_FALSE(trim->trimButton().isEnabled());
    EXPECT_TRUE(trim->transport().nameLabel().getText().isEmpty());
}

} // namespace
} // namespace tk::qel
