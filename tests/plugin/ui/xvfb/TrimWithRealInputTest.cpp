// Trimming as a user does it, with real X input from xdotool: a window with
// the inspector column and the trim overlay over a real plug-in instance;
// a click on the inspector's trim button opens the overlay, a drag across
// its waveform selects, a click on "Trim" commits. Checked on disk: a new
// dry file, and the new render in binauralized/.
#include <gtest/gtest.h>

#include <chrono>
#include <memory>

#include "plugin/ui/editor/QelLookAndFeel.h"
#include "plugin/ui/inspector/InspectorComponent.h"
#include "plugin/ui/trim/TrimComponent.h"
#include "support/Patience.h"
#include "support/plugin/ProcessorWithSound.h"
#include "support/xvfb/OnScreen.h"
#include "support/xvfb/XdoTool.h"

namespace tk::qel {
namespace {

using test::ProcessorWithSound;
using test::xdotool;

// "mousemove --sync x y": two arguments for the position.
juce::StringArray moveTo(juce::Point<int> p) {
    return {"mousemove", "--sync", juce::String(p.x), juce::String(p.y)};
}

juce::StringArray operator+(juce::StringArray a, const juce::StringArray& b) {
    a.addArray(b);
    return a;
}

// The editor's area: the inspector in its column, the overlay over all.
class Window : public juce::Component {
public:
    Window(PluginProcessor& p, core::Gesture& gesture)
        : trim(p.room, p.mixer.getEngine().getPreviewPlayer(), p.mixer.getClipRetirement(),
               p.appState.getRoomInUseValue(), &p.soundLoads(), &p.loadStates)
        , inspector(gesture, p.room, p.room.getUuidValue(), trim, trim.sourceSamples(),
                    p.renderQueue.getBlockProgressValue(), p.renderQueue,
                    p.mixer.getEngine().getOutputLevel()) {
        setLookAndFeel(&lookAndFeel);
        addAndMakeVisible(inspector);
        addChildComponent(trim);
        trim.onClose = [this] { trim.setVisible(false); };
        setBounds(0, 0, 960, 700);
        inspector.setBounds(671, 65, 277, 571);
        trim.setBounds(getLocalBounds());
        setOpaque(true);
    }
    ~Window() override {
        removeAllChildren();
        setLookAndFeel(nullptr);
    }
    void paint(juce::Graphics& g) override { g.fillAll(juce::Colours::black); }

    QelLookAndFeel lookAndFeel;
    TrimComponent trim;
    InspectorComponent inspector;
};

TEST(TrimWithRealInput, ClickOpenDragSelectAndTrimWriteTheDryFileAndTheRender) {
    ASSERT_NE(juce::SystemStats::getEnvironmentVariable("DISPLAY", {}), juce::String())
        << "this test runs under Xvfb";
    ProcessorWithSound fixture;
    ASSERT_TRUE(fixture.importSound(48000));
    ASSERT_TRUE(ProcessorWithSound::runUntil(
        [&] { return fixture.renderQueueIdle() && fixture.filesIn("binauralized").size() == 1; },
        test::kScreenPatience));
    const auto dryBefore = fixture.filesIn("dry").at(0).getFileName();
    const auto renderBefore = fixture.filesIn("binauralized").at(0).getFileName();

    Window window(*fixture.processor, fixture.gesture());
    window.addToDesktop(juce::ComponentPeer::windowIsTemporary);
    window.setVisible(true);
    // Clicks go to the window once the server shows it.
    ASSERT_TRUE(ProcessorWithSound::runUntil([&] { return test::isOnScreen(window); },
                                             test::kScreenPatience));

    auto& trimButton = window.inspector.source().trimButton();
    const auto centre = [](juce::Component& c) { return c.getScreenBounds().getCentre(); };
    ASSERT_TRUE(xdotool(moveTo(centre(trimButton)) + juce::StringArray{"click", "1"}));
    ASSERT_TRUE(ProcessorWithSound::runUntil([&] { return window.trim.isVisible(); },
                                             test::kScreenPatience))
        << "a real click on the trim button opens the overlay";

    const auto wave = window.trim.waveform().getScreenBounds();
    const auto from = wave.getRelativePoint(0.2f, 0.6f);
    const auto to = wave.getRelativePoint(0.6f, 0.6f);
    auto drag = moveTo(from) + juce::StringArray{"mousedown", "1"};
    for (int step = 1; step <= 10; ++step)
        drag = drag + moveTo(from + (to - from) * step / 10) + juce::StringArray{"sleep", "0.02"};
    drag.addArray({"mouseup", "1"});
    ASSERT_TRUE(xdotool(drag));
    ASSERT_TRUE(ProcessorWithSound::runUntil(
        [&] { return window.trim.waveform().getSelectionEnd() > 0.5f; }, test::kScreenPatience))
        << "the drag selected";

    // "Trim" takes the click once the gesture's sound is read.
    ASSERT_TRUE(ProcessorWithSound::runUntil([&] { return window.trim.trimButton().isEnabled(); },
                                             test::kScreenPatience));
    ASSERT_TRUE(
        xdotool(moveTo(centre(window.trim.trimButton())) + juce::StringArray{"click", "1"}));
    ASSERT_TRUE(ProcessorWithSound::runUntil([&] { return !window.trim.isVisible(); },
                                             test::kScreenPatience));
    // Cut and read back on the processor's sound runner.
    ASSERT_TRUE(ProcessorWithSound::runUntil(
        [&] { return fixture.gesture().getSegment().getTrimEndValue().get() < 1.0f; },
        test::kScreenPatience));
    EXPECT_NEAR(fixture.gesture().getSegment().getTrimStartValue().get(), 0.2f, 0.02f);
    EXPECT_NEAR(fixture.gesture().getSegment().getTrimEndValue().get(), 0.6f, 0.02f);
    // The previous dry file goes once a room.json naming the new one is on
    // disk, half a second later.
    ASSERT_TRUE(ProcessorWithSound::runUntil([&] { return fixture.filesIn("dry").size() == 1; },
                                             test::kScreenPatience));
    EXPECT_NE(fixture.filesIn("dry")[0].getFileName(), dryBefore);
    ASSERT_TRUE(ProcessorWithSound::runUntil(
        [&] {
            const auto renders = fixture.filesIn("binauralized");
            return fixture.renderQueueIdle() && renders.size() == 1 &&
                   renders[0].getFileName() != renderBefore;
        },
        test::kScreenPatience))
        << "the trimmed sound is rendered to disk";
    window.removeFromDesktop();
}

} // namespace
} // namespace tk::qel
