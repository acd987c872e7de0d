// The presenters of the playheads set them on every clock tick, also while
// nothing plays. In a real window, the top view must not be painted again for
// a setting that changes nothing on screen (60 full repaints a second were
// most of the idle editor's CPU), and must be for one that does.
#include <gtest/gtest.h>

#include <functional>

#include "core/factory/IModelFactory.h"
#include "plugin/ui/gestureeditor/trajectory/PlayheadAdapter.h"
#include "plugin/ui/gestureeditor/trajectory/StereoPlayheadAdapter.h"
#include "plugin/ui/gestureeditor/trajectory/TrajectoryComponent.h"

namespace tk::qel {
namespace {

// An opaque window behind the view: any repaint of the view paints it too.
class CountingWindow : public juce::Component {
public:
    CountingWindow() {
        setOpaque(true);
        view.setBounds(0, 0, 371, 300);
        addAndMakeVisible(view);
        setBounds(40, 40, 371, 300);
    }
    void paint(juce::Graphics& g) override {
        ++paints;
        g.fillAll(juce::Colours::black);
    }

    int paints = 0;
    TrajectoryComponent view{core::modelFactory()};
};

// Paints counted over a few ticks' worth of the message loop.
int paintsDuring(CountingWindow& window, const std::function<void()>& settings) {
    const int before = window.paints;
    for (int tick = 0; tick < 10; ++tick) {
        settings();
        juce::MessageManager::getInstance()->runDispatchLoopUntil(20);
    }
    return window.paints - before;
}

TEST(IdleRepaint, TheTopViewIsPaintedOnlyWhenAPlayheadSettingChangesWhatItShows) {
    ASSERT_NE(juce::SystemStats::getEnvironmentVariable("DISPLAY", {}), juce::String())
        << "this test runs under Xvfb";
    CountingWindow window;
    window.addToDesktop(juce::ComponentPeer::windowIsTemporary);
    window.setVisible(true);
    PlayheadAdapter playhead(window.view);
    StereoPlayheadAdapter stereo(window.view);
    const core::TrajectoryPoint left{0.2f, 0.5f, 0.3f};
    const core::TrajectoryPoint right{0.8f, 0.5f, 0.3f};
    // The first paint of the new window, whatever it holds.
    const auto deadline = juce::Time::getMillisecondCounter() + 5000;
    while (window.paints == 0 && juce::Time::getMillisecondCounter() < deadline)
        juce::MessageManager::getInstance()->runDispatchLoopUntil(20);
    ASSERT_GT(window.paints, 0) << "the window was never painted";
    paintsDuring(window, [] {});

    struct Case {
        const char* what;
        std::function<void()> settings;
        bool paints;
    };
    const Case cases[] = {
        {"silent: playheads hidden on every tick",
         [&] {
             playhead.setPosition(0.0f);
             playhead.setEnabled(false);
             stereo.setEnabled(false);
         },
         false},
        {"a hidden playhead's position moves", [&] { playhead.setPosition(0.4f); }, false},
        {"the playhead shows", [&] { playhead.setEnabled(true); }, true},
        {"it stays where it is",
         [&] {
             playhead.setPosition(0.4f);
             playhead.setEnabled(true);
         },
         false},
        {"it moves", [&] { playhead.setPosition(0.6f); }, true},
        {"the stereo dots show",
         [&] {
             stereo.setPositions(left, right);
             stereo.setEnabled(true);
         },
         true},
        {"they stay where they are",
         [&] {
             stereo.setPositions(left, right);
             stereo.setEnabled(true);
         },
         false},
        {"everything hides",
         [&] {
             playhead.setEnabled(false);
             stereo.setEnabled(false);
         },
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const int painted = paintsDuring(window, c.settings);
        if (c.paints)
            EXPECT_GT(painted, 0);
        else
            EXPECT_EQ(painted, 0);
    }
}

} // namespace
} // namespace tk::qel
