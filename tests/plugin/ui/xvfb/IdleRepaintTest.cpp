// The presenters of the playheads set them on every clock tick, also while
// nothing plays. In a real window, the top view and the motion and
// stereo-width tabs must not be painted again for a setting that changes
// nothing on screen (60 full repaints a second were most of the idle
// editor's CPU), and must be for one that does.
#include <gtest/gtest.h>

#include <functional>

#include "core/factory/IModelFactory.h"
#include "plugin/ui/gestureeditor/motion/MotionPlayheadAdapter.h"
#include "plugin/ui/gestureeditor/trajectory/PlayheadAdapter.h"
#include "plugin/ui/gestureeditor/trajectory/StereoPlayheadAdapter.h"
#include "plugin/ui/gestureeditor/trajectory/TrajectoryComponent.h"
#include "plugin/ui/gestureeditor/width/StereoWidthPlayheadAdapter.h"
#include "plugin/ui/trim/TrimPlayheadAdapter.h"
#include "support/Patience.h"
#include "support/plugin/MessageLoop.h"
#include "uicore/waveform/Waveform.h"

namespace tk::qel {
namespace {

// An opaque window behind a view: any repaint of the view paints it too.
class CountingWindow : public juce::Component {
public:
    explicit CountingWindow(juce::Component& shown, int height = 300)
        : view(shown) {
        setOpaque(true);
        view.setBounds(0, 0, 371, height);
        addAndMakeVisible(view);
        setBounds(40, 40, 371, height);
    }
    void paint(juce::Graphics& g) override {
        ++paints;
        g.fillAll(juce::Colours::black);
    }

    int paints = 0;
    juce::Component& view;
};

// An opaque view hides its window's paints: the waveform counts its own.
class CountedWaveform : public uicore::Waveform {
public:
    void paint(juce::Graphics& g) override {
        ++paints;
        uicore::Waveform::paint(g);
    }

    int paints = 0;
};

// Paints counted over a few ticks' worth of the message loop, `settings`
// applied on each; when a paint is `expected`, on until it came, as a loaded
// machine paints late.
int paintsDuring(const int& paints, const std::function<void()>& settings, bool expected = false) {
    const int before = paints;
    for (int tick = 0; tick < 10; ++tick) {
        settings();
        juce::MessageManager::getInstance()->runDispatchLoopUntil(20);
    }
    if (expected)
        test::runMessagesUntil(
            [&] {
                settings();
                return paints > before;
            },
            test::kScreenPatience);
    return paints - before;
}

// Puts the window on screen and waits for its first paint (counted by
// `paints`: the window's own unless given), whatever it holds, and for the
// loop to settle.
::testing::AssertionResult shownAndSettled(CountingWindow& window, const int* counted = nullptr) {
    const int& paints = counted != nullptr ? *counted : window.paints;
    if (juce::SystemStats::getEnvironmentVariable("DISPLAY", {}).isEmpty())
        return ::testing::AssertionFailure() << "this test runs under Xvfb";
    window.addToDesktop(juce::ComponentPeer::windowIsTemporary);
    window.setVisible(true);
    if (!test::runMessagesUntil([&paints] { return paints > 0; }, test::kScreenPatience))
        return ::testing::AssertionFailure() << "the window was never painted";
    paintsDuring(paints, [] {});
    return ::testing::AssertionSuccess();
}

TEST(IdleRepaint, TheTopViewIsPaintedOnlyWhenAPlayheadSettingChangesWhatItShows) {
    TrajectoryComponent view{core::modelFactory()};
    CountingWindow window(view);
    ASSERT_TRUE(shownAndSettled(window));
    PlayheadAdapter playhead(view);
    StereoPlayheadAdapter stereo(view);
    const core::TrajectoryPoint left{0.2f, 0.5f, 0.3f};
    const core::TrajectoryPoint right{0.8f, 0.5f, 0.3f};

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
        const int painted = paintsDuring(window.paints, c.settings, c.paints);
        if (c.paints)
            EXPECT_GT(painted, 0);
        else
            EXPECT_EQ(painted, 0);
    }
}

// The playhead line of the motion and the stereo-width tabs and of the trim
// overlay's waveform, each in its own window.
TEST(IdleRepaint, TheMotionStereoWidthAndTrimViewsArePaintedOnlyWhenTheirPlayheadChanges) {
    MotionComponent motion;
    StereoWidthComponent width;
    CountedWaveform trim;
    MotionPlayheadAdapter motionPlayhead(motion);
    StereoWidthPlayheadAdapter widthPlayhead(width);
    TrimPlayheadAdapter trimPlayhead(trim);
    struct Tab {
        const char* name;
        juce::Component& view;
        core::IPlayhead& playhead;
        // Paints counted by the view itself where it is opaque.
        const int* ownPaints;
    };
    for (const Tab& tab : {Tab{"motion", motion, motionPlayhead, nullptr},
                           Tab{"stereo width", width, widthPlayhead, nullptr},
                           Tab{"trim waveform", trim, trimPlayhead, &trim.paints}}) {
        SCOPED_TRACE(tab.name);
        CountingWindow window(tab.view, 170);
        ASSERT_TRUE(shownAndSettled(window, tab.ownPaints));
        const int& paints = tab.ownPaints != nullptr ? *tab.ownPaints : window.paints;
        auto& playhead = tab.playhead;
        struct Case {
            const char* what;
            std::function<void()> settings;
            bool paints;
        };
        const Case cases[] = {
            {"silent: hidden at 0 on every tick",
             [&] {
                 playhead.setPosition(0.0f);
                 playhead.setEnabled(false);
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
            {"it hides", [&] { playhead.setEnabled(false); }, true},
        };
        for (const Case& c : cases) {
            SCOPED_TRACE(c.what);
            const int painted = paintsDuring(paints, c.settings, c.paints);
            if (c.paints)
                EXPECT_GT(painted, 0);
            else
                EXPECT_EQ(painted, 0);
        }
        window.removeChildComponent(&tab.view);
    }
}

} // namespace
} // namespace tk::qel
