// A real click that Xlib reads while the message thread is busy elsewhere:
// JUCE's loop waits on the display connection's socket, so events that a
// round trip of another call took into Xlib's queue waited there until the
// server sent something else. On a window at rest that was forever: a click
// on the first-run panel or the trim button just after a start on a busy
// machine was never answered.
#include <gtest/gtest.h>

#include <chrono>

#include <juce_gui_basics/juce_gui_basics.h>

#include "plugin/platform/desktop/XInputQueueWatch.h"
#include "support/Patience.h"
#include "support/plugin/MessageLoop.h"
#include "support/plugin/ProcessorWithRoom.h"
#include "support/xvfb/OnScreen.h"
#include "support/xvfb/XdoTool.h"

namespace tk::qel {
namespace {

// A window that is one button, which counts its clicks, watched as the
// editor watches its window.
class OneButtonWindow : public juce::Component {
public:
    OneButtonWindow() {
        button.onClick = [this] { ++clicks; };
        addAndMakeVisible(button);
        setBounds(200, 200, 240, 120);
        button.setBounds(getLocalBounds());
        setOpaque(true);
    }
    void paint(juce::Graphics& g) override { g.fillAll(juce::Colours::black); }

    juce::TextButton button{"Press"};
    int clicks = 0;
    XInputQueueWatch watch{*this};
};

TEST(XInputQueueWatch, AClickXlibReadDuringAnotherCallReachesTheWindowAtRest) {
    ASSERT_NE(juce::SystemStats::getEnvironmentVariable("DISPLAY", {}), juce::String())
        << "this test runs under Xvfb";
    OneButtonWindow window;
    window.addToDesktop(juce::ComponentPeer::windowIsTemporary);
    window.setVisible(true);
    ASSERT_TRUE(test::runUntil([&] { return test::isOnScreen(window); }, test::kScreenPatience));
    const auto centre = window.button.getScreenBounds().getCentre();
    ASSERT_TRUE(
        test::xdotool({"mousemove", "--sync", juce::String(centre.x), juce::String(centre.y)}));
    ASSERT_TRUE(test::runUntil([&] { return window.button.isOver(); }, test::kScreenPatience));
    // The hover's repaint done, the window is at rest: the server sends it
    // nothing more by itself.
    test::runMessages(300);

    // The click arrives while the message thread is away; a pointer query
    // (a round trip on JUCE's connection) then reads it into Xlib's queue.
    ASSERT_TRUE(test::xdotool({"click", "1"}));
    juce::Desktop::getMousePosition();

    EXPECT_TRUE(test::runUntil([&] { return window.clicks == 1; }, test::kScreenPatience))
        << "the click reaches the button";
    window.removeFromDesktop();
}

} // namespace
} // namespace tk::qel
