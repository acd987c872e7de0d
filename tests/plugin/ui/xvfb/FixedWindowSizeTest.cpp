// A window of fixed size, as the standalone application's, tells the window
// manager so: its size limits read back from the X server equal its size.
#include <gtest/gtest.h>

#include <juce_gui_basics/juce_gui_basics.h>

#include "plugin/platform/FixedWindowSize.h"
#include "support/xvfb/WindowHints.h"

namespace tk::qel {
namespace {

TEST(FixedWindowSize, TheWindowManagerReadsTheWindowSizeAsMinimumAndMaximum) {
    ASSERT_NE(juce::SystemStats::getEnvironmentVariable("DISPLAY", {}), juce::String())
        << "this test runs under Xvfb";
    // Not resizable, with JUCE's own title bar, as the standalone window.
    juce::DocumentWindow window("fixed", juce::Colours::black, juce::DocumentWindow::closeButton);
    window.setBounds(30, 30, 420, 330);
    window.setVisible(true);
    juce::MessageManager::getInstance()->runDispatchLoopUntil(100);
    auto* peer = window.getPeer();
    ASSERT_NE(peer, nullptr);
    const auto handle = reinterpret_cast<std::uintptr_t>(peer->getNativeHandle());

    // JUCE alone replaces the limits it sets for such a window, in the same
    // call, with a bare position and size.
    const auto before = test::readWindowSizeLimits(handle);
    ASSERT_TRUE(before.read);
    EXPECT_EQ(before.minWidth, 0) << "JUCE now publishes a minimum itself";

    struct Case {
        const char* what;
        juce::Rectangle<int> bounds;
    };
    for (const Case& c :
         {Case{"as opened", {30, 30, 420, 330}}, Case{"moved and resized", {60, 50, 500, 360}}}) {
        SCOPED_TRACE(c.what);
        window.setBounds(c.bounds);
        publishFixedSize(window);
        juce::MessageManager::getInstance()->runDispatchLoopUntil(50);
        const auto limits = test::readWindowSizeLimits(handle);
        EXPECT_EQ(limits.minWidth, c.bounds.getWidth());
        EXPECT_EQ(limits.minHeight, c.bounds.getHeight());
        EXPECT_EQ(limits.maxWidth, c.bounds.getWidth());
        EXPECT_EQ(limits.maxHeight, c.bounds.getHeight());
    }
}

} // namespace
} // namespace tk::qel
