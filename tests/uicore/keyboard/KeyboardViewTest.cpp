/*
 * Checks how KeyboardView keeps its on-screen keyboard, its scroll bar and its reported window of
 * 48 keys in step. The tests move the window through calls, wheel events, buttons or the scroll
 * bar, then compare the lowest and highest visible keys, the child bounds and the scroll range.
 * The last window starts at key 80, because 80 + 47 = 127. Change messages arrive asynchronously,
 * so tests that read WindowRecorder run the message loop first. The fixture supplies a view 560 px
 * wide that starts at key 36.
 */
#include "uicore/keyboard/KeyboardView.h"

#include "support/plugin/MessageLoop.h"
#include "support/uicore/HeadlessWindow.h"
#include "support/uicore/SyntheticMouse.h"

#include <gtest/gtest.h>

#include <vector>

namespace tk::uicore {
namespace {

// Four octaves hold 28 white keys, and 28 x 20 = 560, so key positions come out as round numbers.
constexpr int kWidth = 560;     // 20 px a white key
constexpr int kViewHeight = 96; // 80 px of keys above the 16-px scroll strip
constexpr int kDeliveryMs = 100;

// Records each change message the view sends, with the window at that moment.
struct WindowRecorder : juce::ChangeListener {
    // The recorder registers itself here and unregisters in its destructor, so the view must
    // outlive it. The tests declare it after the view for that reason.
    explicit WindowRecorder(KeyboardView& v)
        : view(v) {
        view.addChangeListener(this);
    }
    ~WindowRecorder() override { view.removeChangeListener(this); }
    void changeListenerCallback(juce::ChangeBroadcaster*) override {
        // Reads the view at the moment of delivery, not of the move, so a window that is corrected
        // too late would show up in these lists.
        lowest.push_back(view.getLowestVisibleKey());
        highest.push_back(view.getHighestVisibleKey());
    }
    KeyboardView& view;
    std::vector<int> lowest, highest;
};

class KeyboardViewTest : public ::testing::Test {
protected:
    KeyboardViewTest() {
        view.setSize(kWidth, kViewHeight);
        view.setVisible(true);
    }

    // Runs the message loop for 100 ms. Without it the recorder's lists are still empty after a
    // move, because change messages are posted and not sent at once.
    static void deliverMessages() { qel::test::runMessages(kDeliveryMs); }

    // The view's left edge in the keyboard's coordinates is where the first
    // fully shown key starts.
    float firstFullKeyStartInView(int key) {
        // The keyboard's x is negative when a black first key hangs over. With key 37 first, x is
        // -8 and key 38 starts 8.4 px into the keyboard, which gives 0.4 in the view.
        return static_cast<float>(view.keyboard().getX()) +
               view.keyboard().getKeyStartPosition(key);
    }

    // Members are built in this order and destroyed in reverse, so JUCE's GUI support is up before
    // the view exists and outlives it. The view also needs the state constructed first.
    juce::ScopedJuceInitialiser_GUI juce_;
    juce::MidiKeyboardState state;
    KeyboardView view{state};
};

TEST_F(KeyboardViewTest, StartsAtKey36WithFourOctavesAcross) {
    EXPECT_EQ(view.getLowestVisibleKey(), 36);
    EXPECT_EQ(view.getHighestVisibleKey(), 83);
    EXPECT_FLOAT_EQ(view.keyboard().getKeyWidth(), 20.0f);
    EXPECT_EQ(view.keyboard().getRangeStart(), 0);
    EXPECT_EQ(view.keyboard().getRangeEnd(), 127);
    EXPECT_EQ(view.scrollBar().getBounds(), juce::Rectangle<int>(0, 80, kWidth, 16));
    EXPECT_EQ(view.keyboard().getBounds(), juce::Rectangle<int>(0, 0, kWidth, 80));
    // The scroll range is half open: 84 is one past the highest visible key 83, and the limit of
    // 128 is likewise one past key 127.
    EXPECT_EQ(view.scrollBar().getCurrentRange(), juce::Range<double>(36, 84));
    EXPECT_EQ(view.scrollBar().getMaximumRangeLimit(), 128.0);
}

TEST_F(KeyboardViewTest, ProgrammaticMovesKeepTheWindowInsideTheMidiRange) {
    struct Move {
        int requested, lowest, highest;
    };
    // One view takes these moves in turn. Requests above 80 stop at 80 and negative ones at 0,
    // while 37 and 80 are inside the limits and are kept exactly.
    for (const auto m : {Move{100, 80, 127}, Move{-5, 0, 47}, Move{81, 80, 127}, Move{37, 37, 84},
                         Move{80, 80, 127}}) {
        view.setLowestVisibleKey(m.requested);
        EXPECT_EQ(view.getLowestVisibleKey(), m.lowest) << m.requested;
        EXPECT_EQ(view.getHighestVisibleKey(), m.highest) << m.requested;
    }
}

TEST_F(KeyboardViewTest, BlackFirstKeyHangsOverTheLeftEdge) {
    struct Window {
        int first;
        int firstFullKey;
        int shift;
    };
    // C# starts 11.6 px into the octave, D at 20: 8.4 px of it hang over;
    // F# starts 9.8 px before G; G# 7 px before A.
    for (const auto w : {Window{37, 38, 8}, Window{36, 36, 0}, Window{80, 81, 7},
                         Window{42, 43, 10}, Window{40, 40, 0}}) {
        view.setLowestVisibleKey(w.first);
        // The shift is rounded to whole pixels, 8.4 to 8 and 9.8 to 10, which is why the position
        // check below allows half a pixel.
        EXPECT_EQ(view.keyboard().getX(), -w.shift) << w.first;
        // The keyboard is widened by the same shift, so its right edge stays at the view's edge:
        // -8 + 568 = 560.
        EXPECT_EQ(view.keyboard().getWidth(), kWidth + w.shift) << w.first;
        EXPECT_NEAR(firstFullKeyStartInView(w.firstFullKey), 0.0f, 0.5f) << w.first;
    }
}

TEST_F(KeyboardViewTest, ResizeKeepsTheFirstKeyAndScalesTheKeys) {
    view.setLowestVisibleKey(50);
    // The window stays at 48 keys, so the width alone sets the key size: 840 / 28 = 30 px here and
    // 280 / 28 = 10 px below.
    view.setSize(840, kViewHeight);
    EXPECT_EQ(view.getLowestVisibleKey(), 50);
    EXPECT_FLOAT_EQ(view.keyboard().getKeyWidth(), 30.0f);
    view.setSize(280, kViewHeight);
    EXPECT_EQ(view.getLowestVisibleKey(), 50);
    EXPECT_FLOAT_EQ(view.keyboard().getKeyWidth(), 10.0f);
}

TEST_F(KeyboardViewTest, ScrollBarMoveMovesTheWindowAndReportsOnceAfterwards) {
    WindowRecorder recorder(view);
    // A fractional position must land on a whole key, here 40.
    view.scrollBar().setCurrentRangeStart(40.4);
    deliverMessages();
    EXPECT_EQ(view.getLowestVisibleKey(), 40);
    // Comparing the whole list checks the number of messages as well as the key each one saw.
    EXPECT_EQ(recorder.lowest, std::vector<int>{40}) << "one message, after the keyboard moved";
}

TEST_F(KeyboardViewTest, KeyboardMovesCarryTheScrollBarAlong) {
    WindowRecorder recorder(view);
    view.setLowestVisibleKey(60);
    deliverMessages();
    EXPECT_EQ(view.scrollBar().getCurrentRangeStart(), 60.0);
    EXPECT_EQ(recorder.lowest, std::vector<int>{60});
}

// Every path that can move the window: none may end it above key 127.
TEST_F(KeyboardViewTest, NoInputEndsTheWindowAboveKey127) {
    struct Path {
        const char* name;
        std::function<void(KeyboardView&)> move;
    };
    const std::vector<Path> paths = {
        {"wheel over the keys",
         [](KeyboardView& v) {
             testing::SyntheticMouse mouse(v.keyboard());
             mouse.wheel(100.0f, 40.0f, -10.0f, 0.0f);
         }},
        {"many wheel steps",
         [](KeyboardView& v) {
             testing::SyntheticMouse mouse(v.keyboard());
             for (int i = 0; i < 40; ++i)
                 mouse.wheel(100.0f, 40.0f, -0.1f, 0.0f);
         }},
        {"keyboard's own octave-up button",
         [](KeyboardView& v) {
             // JUCE adds the octave-down button first, the octave-up one last.
             juce::Button* up = nullptr;
             // Keeps overwriting the pointer, so the last button among the children wins, which is
             // the octave-up one.
             for (auto* child : v.keyboard().getChildren())
                 if (auto* button = dynamic_cast<juce::Button*>(child))
                     up = button;
             // A failed ASSERT returns from this lambda only. The loop below then carries on, with
             // the window still at its starting key.
             ASSERT_NE(up, nullptr);
             // The window has 44 keys to go from 36 to 80, fewer than four octaves, so eight
             // clicks push well past the end. triggerClick posts its click, so the moves happen
             // inside deliverMessages.
             for (int i = 0; i < 8; ++i)
                 up->triggerClick();
         }},
        {"scroll bar paged to the end", [](KeyboardView& v) { v.scrollBar().scrollToBottom(); }},
        {"scroll bar set far beyond its end",
         [](KeyboardView& v) { v.scrollBar().setCurrentRangeStart(200.0); }},
        {"keyboard moved directly", [](KeyboardView& v) { v.keyboard().setLowestVisibleKey(120); }},
        {"programmatic call", [](KeyboardView& v) { v.setLowestVisibleKey(127); }},
    };

    for (const auto& p : paths) {
        // A fresh state and view for each path make it start from key 36, so no path can pass on
        // the strength of an earlier one.
        juce::MidiKeyboardState pathState;
        KeyboardView v(pathState);
        v.setSize(kWidth, kViewHeight);
        v.setVisible(true);
        WindowRecorder recorder(v);
        p.move(v);
        deliverMessages();
        EXPECT_EQ(v.getLowestVisibleKey(), 80) << p.name;
        EXPECT_EQ(v.getHighestVisibleKey(), 127) << p.name;
        // Stops here if no message came, since calling back() on an empty list below would be
        // undefined.
        ASSERT_FALSE(recorder.highest.empty()) << p.name;
        for (const int highest : recorder.highest)
            EXPECT_LE(highest, 127) << p.name << ": a listener heard a window past the range";
        EXPECT_EQ(recorder.lowest.back(), 80) << p.name;
        EXPECT_NEAR(static_cast<float>(v.keyboard().getX()) + v.keyboard().getKeyStartPosition(81),
                    0.0f, 0.5f)
            << p.name << ": the black first key hangs over the edge";
    }
}

// A wheel event as the window delivers it: JUCE's keyboard moves itself
// first, and the view must pull the window back before anyone can read it,
// not only when the change message arrives later.
TEST_F(KeyboardViewTest, WheelFromTheWindowIsClampedBeforeAnyMessageIsDelivered) {
    // The window gives the view a peer, so the event below takes JUCE's own dispatch route to the
    // component under the pointer. The message loop is deliberately not run before the checks.
    testing::HeadlessWindow window(view);
    juce::MouseWheelDetails wheel{};
    wheel.deltaX = -10.0f;
    window.getPeer()->handleMouseWheel(juce::MouseInputSource::InputSourceType::mouse,
                                       {100.0f, 40.0f}, juce::Time::currentTimeMillis(), wheel);
    EXPECT_EQ(view.getLowestVisibleKey(), 80);
    EXPECT_EQ(view.getHighestVisibleKey(), 127);
    EXPECT_NEAR(firstFullKeyStartInView(81), 0.0f, 0.5f);
}

TEST_F(KeyboardViewTest, WheelTowardsLowKeysStopsAtZero) {
    testing::SyntheticMouse mouse(view.keyboard());
    mouse.wheel(100.0f, 40.0f, 10.0f, 0.0f);
    deliverMessages();
    EXPECT_EQ(view.getLowestVisibleKey(), 0);
    EXPECT_EQ(view.scrollBar().getCurrentRangeStart(), 0.0);
}

TEST_F(KeyboardViewTest, ScrollStripLayout) {
    struct Layout {
        bool scrollBarShown;
        int height;
        juce::Rectangle<int> keys, strip;
    };
    // A height of 10 is less than the 16-px strip, so the strip takes all of it and the keys get
    // none. The last case keeps the size of the one before, so setSize changes nothing and hiding
    // the bar must itself lay the keys out again.
    for (const auto l : {Layout{true, 10, {0, 0, kWidth, 0}, {0, 0, kWidth, 10}},
                         Layout{true, 96, {0, 0, kWidth, 80}, {0, 80, kWidth, 16}},
                         Layout{false, 96, {0, 0, kWidth, 96}, {}}}) {
        view.setScrollBarVisible(l.scrollBarShown);
        view.setSize(kWidth, l.height);
        EXPECT_EQ(view.keyboard().getBounds(), l.keys) << l.height;
        if (l.scrollBarShown) {
            EXPECT_EQ(view.scrollBar().getBounds(), l.strip) << l.height;
        } else {
            EXPECT_FALSE(view.scrollBar().isVisible());
        }
    }
}

} // namespace
} // namespace tk::uicore
