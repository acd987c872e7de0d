// The gesture editor column in a real window: the dashed lines that link the
// top view's nodes to the elevation view's are gone from the screen as soon
// as another tab shows, over the top view and the tab row as well as over
// the panel. Headless painting redraws everything and cannot show a stale
// line; a window repaints only what was marked.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <map>

#include "core/model/app/SubEditorTab.h"
#include "plugin/ui/gestureeditor/ColumnFixture.h"
#include "support/plugin/ProcessorWithRoom.h"
#include "support/xvfb/ScreenGrab.h"

namespace tk::qel {
namespace {

using core::SubEditorTab;

// An opaque window behind the column, so that what the column leaves
// unpainted reads as one colour on screen.
class PlainWindow : public juce::Component {
public:
    explicit PlainWindow(juce::Component& column) {
        setOpaque(true);
        column.setBounds(0, 0, 371, 571);
        addAndMakeVisible(column);
        setBounds(60, 60, 371, 571);
    }
    void paint(juce::Graphics& g) override {
        ++paints;
        g.fillAll(juce::Colour(0xFF202020));
    }

    int paints = 0;
};

// Screen pixels of link lines in the strip between the top view and the
// panel and in the tab row right of the title, which hold nothing else.
int linkPixelsOnScreen(const juce::Component& window, EditorComponent& column) {
    const auto top = column.getTopView().getBounds();
    const auto panel = column.getSubEditorPanel();
    const juce::Rectangle<int> areas[] = {
        {0, top.getBottom(), column.getWidth(), panel.getY() - top.getBottom()},
        // Clear of the title's text and the panel frame's rounded corner.
        {column.getTabTitle().getBounds().getCentreX(), panel.getY() + 4,
         column.getWidth() - column.getTabTitle().getBounds().getCentreX() - 12, 22},
    };
    int count = 0;
    for (const auto& area : areas) {
        const auto screen = area + window.getScreenPosition();
        const auto pixels =
            test::grabScreen(screen.getX(), screen.getY(), screen.getWidth(), screen.getHeight());
        if (pixels.empty())
            return -1;
        // A strip's own fill is its commonest colour; a line is thin.
        std::map<std::uint32_t, int> colours;
        for (const auto argb : pixels.argb)
            ++colours[argb | 0xFF000000u];
        const auto fill = std::max_element(colours.begin(), colours.end(), [](auto a, auto b) {
                              return a.second < b.second;
                          })->second;
        count += static_cast<int>(pixels.argb.size()) - fill;
    }
    return count;
}

TEST(ColumnTabSwitch, NoLinkLineStaysOnScreenOnceAnotherTabShows) {
    ASSERT_NE(juce::SystemStats::getEnvironmentVariable("DISPLAY", {}), juce::String())
        << "this test runs under Xvfb";
    for (const SubEditorTab other : {SubEditorTab::StereoWidth, SubEditorTab::Motion}) {
        SCOPED_TRACE(other == SubEditorTab::Motion ? "motion" : "stereo width");
        test::ColumnFixture f;
        f.roomModel.open();
        f.roomModel.giveSound(f.gesture, "pad.wav", 2);
        f.build(371, 571);
        auto& column = *f.column;
        PlainWindow window(column);
        window.addToDesktop(juce::ComponentPeer::windowIsTemporary);
        window.setVisible(true);
        ASSERT_TRUE(test::runUntil([&] { return linkPixelsOnScreen(window, column) > 0; }))
            << "the elevation tab's link lines are drawn";
        // One whole repaint, waited for: nothing else is pending when the tab
        // changes (a repaint still due would redraw everything anyway).
        const int painted = window.paints;
        window.repaint();
        ASSERT_TRUE(test::runUntil([&] { return window.paints > painted; }));

        f.tab.set(other);
        EXPECT_TRUE(test::runUntil([&] { return linkPixelsOnScreen(window, column) == 0; }))
            << linkPixelsOnScreen(window, column) << " pixels of link lines left";
        window.removeFromDesktop();
    }
}

} // namespace
} // namespace tk::qel
