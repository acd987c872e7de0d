// A window of fixed size, as the standalone application's, tells the window
// manager so: its size limits read back from the X server equal its size,
// whoever wrote the hints last.
#include <gtest/gtest.h>

#include <juce_gui_basics/juce_gui_basics.h>

#include "plugin/platform/desktop/FixedWindowSize.h"
#include "support/plugin/ProcessorWithRoom.h"
#include "support/xvfb/WindowHints.h"

namespace tk::qel {
namespace {

bool limitsAre(std::uintptr_t handle, juce::Rectangle<int> size) {
    const auto limits = test::readWindowSizeLimits(handle);
    return limits.read && limits.minWidth == size.getWidth() &&
           limits.minHeight == size.getHeight() && limits.maxWidth == size.getWidth() &&
           limits.maxHeight == size.getHeight();
}

TEST(FixedWindowSize, TheWindowManagerReadsTheFixedSizeWhoeverRewroteTheHints) {
    ASSERT_NE(juce::SystemStats::getEnvironmentVariable("DISPLAY", {}), juce::String())
        << "this test runs under Xvfb";
    // Not resizable, with JUCE's own title bar, as the standalone window.
    juce::DocumentWindow window("fixed", juce::Colours::black, juce::DocumentWindow::closeButton);
    window.setBounds(30, 30, 420, 330);
    FixedWindowSize fixed(window);
    window.setVisible(true);
    fixed.publish();
    auto* peer = window.getPeer();
    ASSERT_NE(peer, nullptr);
    const auto handle = reinterpret_cast<std::uintptr_t>(peer->getNativeHandle());
    const juce::Rectangle<int> size(420, 330);
    ASSERT_TRUE(test::runUntil([&] { return limitsAre(handle, size); }));

    struct Case {
        const char* what;
        std::function<void()> rewrite;
    };
    const Case cases[] = {
        // What JUCE writes when it places the window again by itself, as at
        // the first paint after an idle spell: no callback tells the window.
        {"bare hints written behind its back",
         [&] { test::writeBareSizeHints(handle, 30, 30, 420, 330); }},
        {"moved by JUCE", [&] { window.setTopLeftPosition(60, 50); }},
        // Made smaller from the program's side: the hints still name the
        // size the window keeps.
        {"resized", [&] { window.setSize(300, 200); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        c.rewrite();
        EXPECT_TRUE(test::runUntil([&] { return limitsAre(handle, size); }));
    }
}

} // namespace
} // namespace tk::qel
