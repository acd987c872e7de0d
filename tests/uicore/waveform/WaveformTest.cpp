/*
 * Drives the waveform widget with a synthetic mouse and checks selections, fades and painting.
 * With fades on, a press in the band at the top can catch a fade handle, while a press lower down
 * draws, resizes or moves the selection. Selection ends are fractions of the widget's width, but
 * fades are fractions of the selection's length, so the same pixel distance gives different
 * numbers. Both callbacks write to one list, which lets the tests check the order of reports as
 * well as their values.
 */
#include "uicore/waveform/Waveform.h"

#include "support/uicore/SyntheticMouse.h"
#include "support/uicore/WaveformEvents.h"
#include "support/uicore/WidgetImages.h"

#include <gtest/gtest.h>

namespace tk::uicore {
namespace {

using testing::WaveformEvent;
using Kind = WaveformEvent::Kind;

constexpr int kWaveWidth = 500;
constexpr int kWaveHeight = 100;
constexpr float kWaveMid = 50.0f; // below the fade handles' band
constexpr float kHandleY = 3.0f;  // inside it

WaveformEvent sel(float a, float b) {
    return {Kind::selection, a, b};
}
WaveformEvent fade(float a, float b) {
    return {Kind::fade, a, b};
}

// Selection is switched on for every test here, while fades stay off until a test enables them.
class WaveformTest : public ::testing::Test {
protected:
    WaveformTest() {
        waveform.setSize(kWaveWidth, kWaveHeight);
        waveform.setVisible(true);
        waveform.setSelectionEnabled(true);
        waveform.onSelectionChanged = [this](float s, float e) { events.push_back(sel(s, e)); };
        waveform.onFadeChanged = [this](float i, float o) { events.push_back(fade(i, o)); };
    }

    // Sets a selection (and fades) without recording what that reports.
    void prepare(float start, float end, float fadeIn = 0.0f, float fadeOut = 0.0f) {
        waveform.setSelection(start, end);
        // Has no effect while fades are off, so a test that wants fades must enable them before
        // calling prepare.
        waveform.setFade(fadeIn, fadeOut);
        // setSelection reports its change, and that report must not mix with those of the gesture
        // under test.
        events.clear();
    }

    juce::ScopedJuceInitialiser_GUI juce_;
    Waveform waveform;
    testing::SyntheticMouse mouse{waveform};
    std::vector<WaveformEvent> events;
};

struct WaveDragCase {
    const char* name;
    // Varies because one case needs edges whose ratios are exact in binary, which 512 px gives and
    // 500 px does not.
    int width;
    bool selected; // a selection start…end before the press
    float start, end;
    float press;
    std::vector<float> drags; // the release is at the last one
    std::vector<WaveformEvent> expected;
};

// Each drag reports, and the release reports once more, so the last expected event appears twice.
// In the body move from 150 px, x = 400 gives 0.2 + 250 / 500 = 0.7: the shift is measured from
// the press, so the stops at both ends on the way leave no lasting offset.
TEST_F(WaveformTest, SelectionDragsReportEveryStep) {
    const std::vector<WaveDragCase> cases = {
        {"drawing backwards reports the smaller end first",
         500,
         false,
         0.0f,
         0.0f,
         400,
         {350, 150},
         {sel(0.7f, 0.8f), sel(0.3f, 0.8f), sel(0.3f, 0.8f)}},
        // Edges at 256 and 264 px (ratios exact in binary), a press 4 px from
        // both: the left edge moves, so the right edge is the anchor.
        {"a press midway between close edges takes the left edge",
         512,
         true,
         0.5f,
         0.515625f,
         260,
         {320},
         {sel(0.515625f, 0.625f), sel(0.515625f, 0.625f)}},
        {"an edge drag resizes from the opposite edge, also past it",
         500,
         true,
         0.2f,
         0.4f,
         201,
         {300, 50},
         {sel(0.2f, 0.6f), sel(0.1f, 0.2f), sel(0.1f, 0.2f)}},
        {"a body move keeps the length and stays inside",
         500,
         true,
         0.2f,
         0.4f,
         150,
         {250, 499, 0, 400},
         {sel(0.4f, 0.6f), sel(0.8f, 1.0f), sel(0.0f, 0.2f), sel(0.7f, 0.9f), sel(0.7f, 0.9f)}},
        {"a whole-width selection cannot slide: a press starts a new one",
         500,
         true,
         0.0f,
         1.0f,
         250,
         {300},
         {sel(0.5f, 0.6f), sel(0.5f, 0.6f)}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        waveform.setSize(c.width, kWaveHeight);
        // Starts each case without a selection, since one left by the previous case would turn a
        // new drawing into a move or a resize.
        waveform.clearSelection();
        if (c.selected)
            prepare(c.start, c.end);
        events.clear();
        mouse.press(c.press, kWaveMid);
        for (const float x : c.drags)
            mouse.drag(x, kWaveMid);
        mouse.release(c.drags.back(), kWaveMid);
        testing::expectEvents(events, c.expected);
        EXPECT_TRUE(waveform.hasSelection());
    }
}

struct ClickCase {
    const char* name;
    bool persistent;
    bool hadSelection;
    std::vector<WaveformEvent> expected;
    bool selectionAfter;
};

// The click at 400 px is at 0.8, well outside the selection at 100…200 px, so it touches neither
// its edges nor its body.
TEST_F(WaveformTest, ClickWithoutMovementOutsideTheSelection) {
    const std::vector<ClickCase> cases = {
        {"clears and reports", false, true, {sel(0.0f, 0.0f)}, false},
        {"persistent keeps it silently", true, true, {}, true},
        {"nothing to clear", false, false, {}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        waveform.setSelectionPersistent(c.persistent);
        if (c.hadSelection)
            prepare(0.2f, 0.4f);
        else
            waveform.clearSelection();
        // Drops whatever the set-up reported, so the list holds just the reports of the click.
        events.clear();
        mouse.press(400, kWaveMid);
        mouse.release(400, kWaveMid);
        testing::expectEvents(events, c.expected);
        EXPECT_EQ(waveform.hasSelection(), c.selectionAfter) << c.name;
    }
}

// Fades belong to the selection that is being replaced, so they go back to 0 before the first new
// selection is reported. The reset comes with the first drag and not with the press, because a
// press may still turn out to be a plain click.
TEST_F(WaveformTest, DrawingOverFadesResetsThemOnceAtTheFirstMovement) {
    waveform.setFadeEnabled(true);
    prepare(0.2f, 0.6f, 0.25f, 0.25f);
    mouse.press(450, kWaveMid);
    EXPECT_TRUE(events.empty()) << "a press alone changes nothing";
    mouse.drag(460, kWaveMid);
    mouse.drag(470, kWaveMid);
    mouse.release(470, kWaveMid);
    testing::expectEvents(events,
                          {fade(0.0f, 0.0f), sel(0.9f, 0.92f), sel(0.9f, 0.94f), sel(0.9f, 0.94f)});
    EXPECT_EQ(waveform.getFadeIn(), 0.0f);
}

// The expected event comes twice, from the drag and from the release at the same place.
struct BothHandlesCase {
    const char* name;
    float dragTo;
    WaveformEvent expected;
};

// The selection covers 250…260 px. Dragging to 258 makes the fade-in 8 / 10 = 0.8, and dragging to
// 252 makes the fade-out (260 − 252) / 10 = 0.8. A handle can move inwards from its edge, so the
// direction tells which one was meant.
TEST_F(WaveformTest, BothHandlesCaughtTheFirstSidewaysMovementPicksOne) {
    // A 10-px selection with no fades: both handles lie within 10 px of 255.
    const std::vector<BothHandlesCase> cases = {
        {"rightwards moves the fade-in while the fade-out is 0", 258.0f, fade(0.8f, 0.0f)},
        {"leftwards moves the fade-out while the fade-in is 0", 252.0f, fade(0.0f, 0.8f)},
    };
    waveform.setFadeEnabled(true);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Also returns both fades to 0, so that the handle moved in the previous case is back at
        // its edge.
        prepare(0.5f, 0.52f);
        mouse.press(255, kHandleY);
        // Purely vertical movement must neither pick a handle nor report, which is why two events
        // are expected from two drags and a release.
        mouse.drag(255, kHandleY + 2.0f); // no sideways movement yet: wait
        mouse.drag(c.dragTo, kHandleY);
        mouse.release(c.dragTo, kHandleY);
        testing::expectEvents(events, {c.expected, c.expected});
        EXPECT_TRUE(waveform.hasSelection()) << c.name;
    }
}

// The selection is 200 px long, so x = 150 gives 50 / 200 = 0.25. At 280 the fade-in would be 0.9,
// but it stops at 1 − 0.5, since the two fades together may not exceed the selection.
TEST_F(WaveformTest, FadeInStopsWhereTheFadeOutBegins) {
    waveform.setFadeEnabled(true);
    prepare(0.2f, 0.6f, 0.0f, 0.5f); // 100…300 px, fade-out from 200 px
    mouse.press(102, kHandleY);
    mouse.drag(150, kHandleY);
    mouse.drag(280, kHandleY);
    mouse.release(280, kHandleY);
    testing::expectEvents(events, {fade(0.25f, 0.5f), fade(0.5f, 0.5f), fade(0.5f, 0.5f)});
    EXPECT_FLOAT_EQ(waveform.getFadeIn() + waveform.getFadeOut(), 1.0f);
}

// The fade-out is measured back from the right edge: (300 − 250) / 200 = 0.25. A pointer to the
// right of that edge would give a negative fade, so it stops at 0.
TEST_F(WaveformTest, FadeOutDragReportsFractionsOfTheSelection) {
    waveform.setFadeEnabled(true);
    prepare(0.2f, 0.6f); // fade-out handle at 300 px
    mouse.press(298, kHandleY);
    mouse.drag(250, kHandleY);
    mouse.drag(600, kHandleY); // beyond the selection: clamped to its end
    mouse.release(600, kHandleY);
    testing::expectEvents(events, {fade(0.0f, 0.25f), fade(0.0f, 0.0f), fade(0.0f, 0.0f)});
}

TEST_F(WaveformTest, SettersDoNothingWhileTheirFeatureIsOff) {
    // Runs through the switches in sequence on one widget; the later event lists include the
    // earlier events, so the order of the steps matters.
    waveform.setSelectionEnabled(false);
    waveform.setSelection(0.2f, 0.4f);
    EXPECT_FALSE(waveform.hasSelection());
    mouse.press(100, kWaveMid);
    mouse.drag(200, kWaveMid);
    mouse.release(200, kWaveMid);
    EXPECT_FALSE(waveform.hasSelection());

    waveform.setSelectionEnabled(true);
    // Reversed ends are sorted before they are stored and reported.
    waveform.setSelection(0.4f, 0.2f);
    waveform.setFade(0.3f, 0.3f);
    EXPECT_EQ(waveform.getFadeIn(), 0.0f) << "fades are off";
    testing::expectEvents(events, {sel(0.2f, 0.4f)});

    waveform.setFadeEnabled(true);
    // The fade-in is limited to 1 first, and the fade-out gets what remains, here 0, even though
    // 0.5 would be valid by itself.
    waveform.setFade(1.5f, 0.5f);
    EXPECT_EQ(waveform.getFadeIn(), 1.0f);
    EXPECT_EQ(waveform.getFadeOut(), 0.0f);
    waveform.setFadeEnabled(false);
    EXPECT_EQ(waveform.getFadeIn(), 0.0f);

    // Switching selection off clears the current one and reports it as 0…0. The fade calls above
    // add nothing to the list: setFade and switching fades off do not report.
    waveform.setSelectionEnabled(false);
    EXPECT_FALSE(waveform.hasSelection());
    testing::expectEvents(events, {sel(0.2f, 0.4f), sel(0.0f, 0.0f)});
}

// Coming back to the anchor is not the same as a click, because the drag has already replaced the
// old selection. Without persistence the release clears the result and reports 0…0; with it, the
// empty selection at 0.8 stays and still counts as a selection.
TEST_F(WaveformTest, ZeroLengthDrawingIsClearedUnlessPersistent) {
    for (const bool persistent : {false, true}) {
        waveform.setSelectionPersistent(persistent);
        prepare(0.2f, 0.4f);
        mouse.press(400, kWaveMid);
        mouse.drag(420, kWaveMid);
        mouse.drag(400, kWaveMid); // back onto the anchor: zero length
        // Leaves just the event of the release to compare, as the drags report the same in both
        // modes.
        events.clear();
        mouse.release(400, kWaveMid);
        testing::expectEvents(events, {persistent ? sel(0.8f, 0.8f) : sel(0.0f, 0.0f)});
        EXPECT_EQ(waveform.hasSelection(), persistent);
    }
}

// A presenter may clear the selection while the user still drags; the release
// that follows belongs to no gesture of the widget and must not make a
// selection (has-selection false) that nevertheless gets reported.
TEST_F(WaveformTest, ReleaseAfterTheSelectionWasClearedMidDragReportsNothing) {
    // Persistence keeps a zero-length drawing at release, so the cleared state checked below
    // cannot come from that rule.
    waveform.setSelectionPersistent(true);
    prepare(0.2f, 0.4f);
    mouse.press(400, kWaveMid);
    mouse.drag(450, kWaveMid);
    waveform.clearSelection();
    events.clear();
    mouse.release(460, kWaveMid);
    EXPECT_TRUE(events.empty());
    EXPECT_FALSE(waveform.hasSelection());
    // The release was at 460 px, so an end of 0.92 here would mean that the gesture had gone on
    // after the selection was cleared.
    EXPECT_EQ(waveform.getSelectionEnd(), 0.0f);
}

TEST_F(WaveformTest, PaintsFrameSelectionFadesAndPlayhead) {
    const juce::Colour background{0xFF1E1E1E};
    const juce::Colour highlight{0xFFF7AE65};
    EXPECT_TRUE(waveform.isOpaque());

    // Painted before any data or selection is set, so the frame and the background are checked by
    // themselves.
    const auto empty = test::paintToImage(waveform);
    EXPECT_EQ(empty.getPixelAt(0, 50).getARGB(), 0xFF3C3C3Cu) << "frame";
    EXPECT_EQ(empty.getPixelAt(10, 10).getARGB(), background.getARGB());

    // Silent data keeps the waveform near the centre row, so the probes at rows 10 to 30 see the
    // fills alone.
    waveform.setWaveformData({std::vector<float>(2000, 0.0f)});
    waveform.setFadeEnabled(true);
    waveform.setSelection(0.2f, 0.6f);
    // Half of the 200-px selection, which puts the fade-in handle at 100 + 100 = 200 px.
    waveform.setFade(0.5f, 0.0f);
    waveform.setPlayheadVisibility(true);
    waveform.setPlayheadPosition(0.9f);
    const auto image = test::paintToImage(waveform);

    // The expected colours are built in painting order, with the selection over the background and
    // then the fade over the selection. The tolerance of 3 allows for rounding in each blend.
    const auto selected = background.overlaidWith(highlight.withAlpha(0.3f));
    EXPECT_NEAR(image.getPixelAt(280, 30).getRed(), selected.getRed(), 3) << "selection fill";
    EXPECT_EQ(image.getPixelAt(420, 30).getARGB(), background.getARGB()) << "outside it";
    // The fade-in triangle spans 100…200 px at the top, narrowing downwards.
    const auto faded = selected.overlaidWith(highlight.withAlpha(0.25f));
    EXPECT_NEAR(image.getPixelAt(130, 20).getRed(), faded.getRed(), 3) << "fade-in area";
    EXPECT_EQ(image.getPixelAt(200, 2).getARGB(), highlight.getARGB()) << "fade-in handle";
    EXPECT_EQ(image.getPixelAt(450, 50).getARGB(), highlight.getARGB()) << "playhead";
}

TEST_F(WaveformTest, HoveringAnEdgeHighlightsIt) {
    waveform.setWaveformData({{0.0f}});
    prepare(0.2f, 0.6f);
    const auto before = test::paintToImage(waveform);
    // One pixel beside the left edge at 100 px, close enough to count as hovering without any
    // button pressed.
    mouse.move(101, kWaveMid);
    const auto hovered = test::paintToImage(waveform);
    // Compares brightness with the earlier picture instead of naming a colour, so the test holds
    // for any lighter highlight.
    EXPECT_GT(hovered.getPixelAt(101, 50).getBrightness(),
              before.getPixelAt(101, 50).getBrightness());
    // Leaving the widget must remove the highlight completely, so the pixel has to return to
    // exactly its former colour.
    mouse.exit(101, kWaveMid);
    EXPECT_EQ(test::paintToImage(waveform).getPixelAt(101, 50), before.getPixelAt(101, 50));
}

} // namespace
} // namespace tk::uicore
