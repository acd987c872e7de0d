/*
 * Drives the strip that selects the visible part of a sound with synthetic mouse gestures and
 * compares the views it reports. A press picks the gesture from where it lands: an edge of the
 * thumb, its body, the space beside it, or a rubber band when the thumb has no room to move. Later
 * drags then continue that gesture. Views are fractions of the whole sound, and the fixture
 * collects the reports in one list that grows through a test unless it is cleared.
 */
#include "uicore/waveform/WaveformScrollBar.h"

#include "support/uicore/SyntheticMouse.h"
#include "support/uicore/WaveformEvents.h"
#include "support/uicore/WidgetImages.h"

#include <gtest/gtest.h>

namespace tk::uicore {
namespace {

using testing::WaveformEvent;

// At this width one pixel is 0.002 of the sound, so x = 100 stands for 0.2.
constexpr int kBarWidth = 500;
constexpr int kBarHeight = 40;
constexpr float kMid = 20.0f;

WaveformEvent view(float a, float b) {
    return {WaveformEvent::view, a, b};
}

class WaveformScrollBarTest : public ::testing::Test {
protected:
    WaveformScrollBarTest() {
        bar.setSize(kBarWidth, kBarHeight);
        bar.setVisible(true);
        bar.onViewChanged = [this](float s, float e) { events.push_back(view(s, e)); };
    }

    // Members are built in this order and destroyed in reverse: JUCE must be running before the
    // bar exists and until it is gone, and the mouse needs the bar it refers to.
    juce::ScopedJuceInitialiser_GUI juce_;
    WaveformScrollBar bar;
    testing::SyntheticMouse mouse{bar};
    std::vector<WaveformEvent> events;
};

TEST_F(WaveformScrollBarTest, StartsWithTheWholeSoundInView) {
    EXPECT_EQ(bar.getViewStart(), 0.0f);
    EXPECT_EQ(bar.getViewEnd(), 1.0f);
    EXPECT_TRUE(bar.isOpaque());
}

TEST_F(WaveformScrollBarTest, RubberBandSweepsANewViewWhenTheThumbCannotMove) {
    // The initial view is the whole sound, so the thumb fills the strip. The press sets the anchor
    // at 0.2 and reports nothing; x = 250 then gives 0.2…0.5, and x = 50 gives 0.1…0.2 with the
    // ends put in order.
    mouse.press(100, kMid);
    EXPECT_TRUE(events.empty());
    mouse.drag(250, kMid);
    mouse.drag(50, kMid); // back past the anchor
    mouse.release(50, kMid);
    testing::expectEvents(events, {view(0.2f, 0.5f), view(0.1f, 0.2f)});
    EXPECT_NEAR(bar.getViewStart(), 0.1f, 1e-6);
}

// A sweep back onto its anchor has no length, so the end is pushed out to the minimum of 0.002.
// The view can therefore not collapse to nothing.
TEST_F(WaveformScrollBarTest, RubberBandOfNoWidthStillGivesTheMinimumView) {
    mouse.press(100, kMid);
    mouse.drag(101, kMid);
    mouse.drag(100, kMid);
    mouse.release(100, kMid);
    testing::expectEvents(events, {view(0.2f, 0.202f), view(0.2f, 0.202f)});
}

TEST_F(WaveformScrollBarTest, ClickBesideAMovableThumbCentresItAndKeepsDragging) {
    bar.setView(0.4f, 0.5f);
    // Unlike a press on the thumb, this one reports at once: the view keeps its length of 0.1 and
    // is centred on 0.2. Dragging to 0.4 centres it there.
    mouse.press(100, kMid);
    testing::expectEvents(events, {view(0.15f, 0.25f)});
    mouse.drag(200, kMid);
    mouse.release(200, kMid);
    testing::expectEvents(events, {view(0.15f, 0.25f), view(0.35f, 0.45f)});
}

struct DragCase {
    const char* name;
    float press;
    std::vector<float> drags;
    std::vector<WaveformEvent> expected;
};

// Edges follow the pointer itself: pressed at 251, one pixel off, the right edge still lands on
// 0.6 when dragged to 300. A body drag keeps the distance from the press, so 225 to 275 moves the
// view by 0.1.
TEST_F(WaveformScrollBarTest, ThumbDragsMoveAndZoomWithinTheirLimits) {
    // The view 0.4…0.5 spans 200…250 px.
    const std::vector<DragCase> cases = {
        {"right edge to the left past the start stops at start + 0.002",
         251,
         {300, 100},
         {view(0.4f, 0.6f), view(0.4f, 0.402f)}},
        {"left edge to the right stops at end − 0.002",
         199,
         {100, 400},
         {view(0.2f, 0.5f), view(0.498f, 0.5f)}},
        {"body keeps its length at both ends",
         225,
         {275, 499, 0},
         {view(0.5f, 0.6f), view(0.9f, 1.0f), view(0.0f, 0.1f)}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        bar.setView(0.4f, 0.5f);
        events.clear();
        mouse.press(c.press, kMid);
        for (const float x : c.drags)
            mouse.drag(x, kMid);
        mouse.release(c.drags.back(), kMid);
        testing::expectEvents(events, c.expected);
    }
}

TEST_F(WaveformScrollBarTest, ReleaseWithoutAGestureReportsNothing) {
    bar.setView(0.4f, 0.5f);
    mouse.press(225, kMid);
    mouse.release(225, kMid);
    // A second release with no press before it must not be taken for the end of a gesture.
    mouse.release(300, kMid);
    EXPECT_TRUE(events.empty()) << "a press on the body moves nothing until dragged";
}

struct ViewCase {
    float a, b;
    float start, end;
};

// Reversed ends are sorted and a view that is too short grows to 0.002, forwards where there is
// room (0.5 to 0.502) and backwards at the end (0.998 to 1). Setting a view from code does not
// call onViewChanged, so a listener can set it without causing another report.
TEST_F(WaveformScrollBarTest, SetViewClampsAndNeverReports) {
    for (const auto c : {ViewCase{0.7f, 0.2f, 0.2f, 0.7f}, ViewCase{1.0f, 1.0f, 0.998f, 1.0f},
                         ViewCase{-1.0f, 2.0f, 0.0f, 1.0f}, ViewCase{0.5f, 0.5f, 0.5f, 0.502f},
                         ViewCase{0.0f, 0.0f, 0.0f, 0.002f}}) {
        bar.setView(c.a, c.b);
        EXPECT_NEAR(bar.getViewStart(), c.start, 1e-6) << c.a << ", " << c.b;
        EXPECT_NEAR(bar.getViewEnd(), c.end, 1e-6) << c.a << ", " << c.b;
    }
    EXPECT_TRUE(events.empty());
}

// With zero width a pointer position cannot be divided into a ratio, so each one counts as 0 and
// the minimum view results.
TEST_F(WaveformScrollBarTest, NarrowStripMakesEveryRatioZero) {
    bar.setSize(0, kBarHeight);
    bar.setView(0.4f, 0.5f);
    mouse.press(100, kMid); // not movable on no width: a rubber band at 0
    mouse.drag(300, kMid);
    testing::expectEvents(events, {view(0.0f, 0.002f)});
}

TEST_F(WaveformScrollBarTest, PaintsOverviewMarkedRangeThumbAndFrame) {
    const juce::Colour background{0xFF141414};
    const juce::Colour foreground{0xFF97BCC7};
    const juce::Colour thumb{0xFFF7AE65};
    bar.setWaveformData({std::vector<float>(5000, 0.0f)});
    // Given in reverse order, the marked range still covers 50…450 px, and the thumb covers
    // 300…400 px. The silent waveform stays near the centre row, so row 10 shows the plain fills.
    bar.setMarkedRange(0.9f, 0.1f);
    bar.setView(0.6f, 0.8f);
    const auto image = test::paintToImage(bar);

    const auto marked = background.overlaidWith(foreground.withAlpha(0.3f));
    // Blending rounds each channel, so overlaid colours may differ slightly from the computed
    // ones.
    const auto near = [](juce::Colour a, juce::Colour b) {
        return std::abs(a.getRed() - b.getRed()) <= 2 && std::abs(a.getBlue() - b.getBlue()) <= 2;
    };
    EXPECT_EQ(image.getPixelAt(20, 10).getARGB(), background.getARGB()) << "outside both";
    EXPECT_TRUE(near(image.getPixelAt(100, 10), marked)) << "marked range";
    EXPECT_TRUE(near(image.getPixelAt(350, 10), marked.overlaidWith(thumb.withAlpha(0.22f))))
        << "thumb over the marked range";
    EXPECT_TRUE(near(image.getPixelAt(470, 10), background)) << "beyond the marked range";
    EXPECT_EQ(image.getPixelAt(0, 10).getARGB(), 0xFF3C3C3Cu) << "frame drawn last";
    EXPECT_EQ(image.getPixelAt(300, 0).getARGB(), 0xFF3C3C3Cu) << "frame over the thumb edge";
}

} // namespace
} // namespace tk::uicore
