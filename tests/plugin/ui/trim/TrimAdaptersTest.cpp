// The trim waveform adapters over the real widgets: what the presenter hears
// of the user's drags and of its own changes, registration, what an
// unreadable file shows, and that a widget outliving its adapter calls
// nothing.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "plugin/ui/trim/TrimNavigatorAdapter.h"
#include "plugin/ui/trim/TrimPlayheadAdapter.h"
#include "plugin/ui/trim/WaveformViewAdapter.h"
#include "support/plugin/TestFolders.h"
#include "support/plugin/TestSoundFiles.h"
#include "support/uicore/SyntheticMouse.h"
#include "support/uicore/WaveformEvents.h"
#include "support/uicore/WidgetImages.h"

namespace tk::qel {
namespace {

using uicore::testing::SyntheticMouse;
using uicore::testing::WaveformEvent;

// Listens to both adapters and appends what it hears to one list in order of arrival, so a test
// can check the kind, the values and the number of calls, or that there were none.
struct Recorder : core::ITrimWaveform::Listener, core::ITrimNavigator::Listener {
    void selectionChanged(float a, float b) override {
        events.push_back({WaveformEvent::selection, a, b});
    }
    void fadeChanged(float a, float b) override { events.push_back({WaveformEvent::fade, a, b}); }
    void viewChanged(float a, float b) override { events.push_back({WaveformEvent::view, a, b}); }
    std::vector<WaveformEvent> events;
};

// The pixels in which two paintings of the same widget differ.
int changedPixels(const juce::Image& a, const juce::Image& b) {
    // Walks the bounds of the first image, so both paintings should come from a widget of
    // unchanged size.
    int count = 0;
    for (int y = 0; y < a.getHeight(); ++y)
        for (int x = 0; x < a.getWidth(); ++x)
            count += a.getPixelAt(x, y) != b.getPixelAt(x, y) ? 1 : 0;
    return count;
}

// The waveform is declared outside the adapter's scope so that it outlives it: the inner block
// checks what is reported while the adapter lives, and the end of the test drags on the widget
// once the adapter is gone.
TEST(TrimAdapters, UserSelectionIsHeardOncePerListenerAndOwnChangesAreNot) {
    uicore::Waveform waveform;
    waveform.setBounds(0, 0, 400, 100);
    WaveformCache cache;
    Recorder recorder;
    {
        WaveformViewAdapter adapter(waveform, cache);
        adapter.addListener(&recorder);
        // A repeated registration and a null one must both be harmless.
        adapter.addListener(&recorder);
        adapter.addListener(nullptr);
        adapter.setSelectionEnabled(true);
        adapter.setFadeEnabled(true);

        // On a widget 400 pixels wide this selection covers x = 100 to 200, which is why the press
        // at 300 below lands outside it.
        adapter.setSelection(0.25f, 0.5f);
        adapter.setFade(0.1f, 0.2f);
        EXPECT_TRUE(recorder.events.empty()) << "the presenter's own changes are not echoed";
        EXPECT_FLOAT_EQ(waveform.getSelectionStart(), 0.25f);
        EXPECT_FLOAT_EQ(waveform.getFadeIn(), 0.1f);

        SyntheticMouse mouse(waveform);
        mouse.press(300.0f, 60.0f); // outside the selection: a new one
        mouse.drag(340.0f, 60.0f);
        mouse.drag(360.0f, 60.0f);
        mouse.release(360.0f, 60.0f);
        ASSERT_FALSE(recorder.events.empty());
        // Each drag step may report a selection, so the last event is the one compared: 300 / 400
        // = 0.75 and 360 / 400 = 0.9.
        const auto last = recorder.events.back();
        EXPECT_EQ(last.kind, WaveformEvent::selection);
        EXPECT_NEAR(last.a, 0.75f, 1e-3);
        EXPECT_NEAR(last.b, 0.9f, 1e-3);

        recorder.events.clear();
        mouse.press(10.0f, 60.0f); // a click without a drag keeps the selection
        mouse.release(10.0f, 60.0f);
        EXPECT_TRUE(waveform.hasSelection());
        EXPECT_NEAR(waveform.getSelectionStart(), 0.75f, 1e-3);

        // One removal has to be enough, although the recorder was added twice.
        adapter.removeListener(&recorder);
        recorder.events.clear();
        mouse.press(20.0f, 60.0f);
        mouse.drag(80.0f, 60.0f);
        mouse.release(80.0f, 60.0f);
        EXPECT_TRUE(recorder.events.empty()) << "removed";
    }
    // The callbacks are held by the widget, so an adapter that left them set would be called
    // through a dangling reference by the next drag.
    EXPECT_FALSE(waveform.onSelectionChanged) << "cleared when the adapter went";
    EXPECT_FALSE(waveform.onFadeChanged);
    SyntheticMouse mouse(waveform);
    mouse.press(100.0f, 60.0f);
    mouse.drag(200.0f, 60.0f);
    mouse.release(200.0f, 60.0f); // must reach no destroyed adapter
}

// Same contract as for the waveform: the presenter's own setView and setMarkedRange stay silent, a
// user's drag is reported, and the widget's callback is empty once the adapter is destroyed.
TEST(TrimAdapters, NavigatorReportsUserDragsOnlyAndClearsItsCallback) {
    uicore::WaveformScrollBar navigator;
    navigator.setBounds(0, 0, 400, 34);
    WaveformCache cache;
    Recorder recorder;
    {
        TrimNavigatorAdapter adapter(navigator, cache);
        adapter.addListener(&recorder);
        adapter.addListener(&recorder);
        adapter.setView(0.25f, 0.5f);
        adapter.setMarkedRange(0.3f, 0.4f);
        EXPECT_TRUE(recorder.events.empty());
        EXPECT_FLOAT_EQ(navigator.getViewStart(), 0.25f);

        SyntheticMouse mouse(navigator);
        // The view 0.25 to 0.5 puts the thumb at x = 100 to 200, so this press takes its middle.
        // Moving 40 of 400 pixels shifts the view by 0.1, to 0.35 to 0.6, with its length
        // unchanged.
        mouse.press(150.0f, 17.0f); // the thumb's body
        mouse.drag(190.0f, 17.0f);
        mouse.release(190.0f, 17.0f);
        // The recorder was added twice, so a second entry would mean that the duplicate
        // registration was kept.
        ASSERT_EQ(recorder.events.size(), 1u) << "one listener, heard once";
        EXPECT_EQ(recorder.events[0].kind, WaveformEvent::view);
        EXPECT_NEAR(recorder.events[0].a, 0.35f, 1e-3);
        EXPECT_NEAR(recorder.events[0].b, 0.6f, 1e-3);
    }
    EXPECT_FALSE(navigator.onViewChanged);
}

TEST(TrimAdapters, AReadableFileIsDrawnAndAnUnreadableOneClearsBothWidgets) {
    test::TestFolders folders;
    const auto file = folders.folder().getChildFile("tone.wav");
    ASSERT_TRUE(test::writeSoundFile(file, false, 48000.0, 16,
                                     test::sineChannels(2, 4800, 48000.0, 220.0)));
    const auto path = test::TestFolders::path(file);
    const auto missing = test::TestFolders::path(folders.folder().getChildFile("gone.wav"));

    uicore::Waveform waveform;
    waveform.setBounds(0, 0, 300, 100);
    uicore::WaveformScrollBar navigator;
    navigator.setBounds(0, 0, 300, 34);
    // Painted before any file is shown, these are the baseline for both halves of the test: a
    // readable file must differ from them and an unreadable one must bring them back exactly.
    const auto emptyWaveform = uicore::test::paintToImage(waveform);
    const auto emptyNavigator = uicore::test::paintToImage(navigator);
    WaveformCache cache;
    WaveformViewAdapter view(waveform, cache);
    TrimNavigatorAdapter strip(navigator, cache);

    view.showFileRange(path, 0.0f, 0.5f);
    strip.showFile(path);
    // The thresholds are about 3% of the waveform's 30,000 pixels and 5% of the navigator's
    // 10,200, enough to tell a drawn sound from a stray pixel.
    EXPECT_GT(changedPixels(uicore::test::paintToImage(waveform), emptyWaveform), 1000);
    EXPECT_GT(changedPixels(uicore::test::paintToImage(navigator), emptyNavigator), 500);
    // Counted before the missing file is asked for, so the number covers the readable one alone,
    // even though the two adapters were asked for different ranges of it.
    EXPECT_EQ(cache.getDecodeCount(), 1) << "both adapters share one decoding";

    // This path was never written, and the widgets still show the tone, so the old drawing has to
    // be actively cleared.
    view.showFileRange(missing, 0.0f, 1.0f);
    strip.showFile(missing);
    EXPECT_TRUE(uicore::test::sameImage(uicore::test::paintToImage(waveform), emptyWaveform))
        << "the widget's empty look";
    EXPECT_TRUE(uicore::test::sameImage(uicore::test::paintToImage(navigator), emptyNavigator));
}

// Looks for the playhead by its colour: halfway along 200 pixels is x = 100, so a strip from 95 to
// 105 over the full height must hold red when it is enabled and none when it is not.
TEST(TrimAdapters, PlayheadAdapterShowsAndMovesTheWaveformsPlayhead) {
    uicore::Waveform waveform;
    waveform.setBounds(0, 0, 200, 60);
    waveform.setColour(uicore::Waveform::playheadColourId, juce::Colours::red);
    // Silent samples keep the waveform flat, and red is given to the playhead alone.
    waveform.setWaveformData({std::vector<float>(400, 0.0f)});
    TrimPlayheadAdapter playhead(waveform);
    // Set while the playhead is still disabled, so the position has to be kept until it is
    // enabled.
    playhead.setPosition(0.5f);
    playhead.setEnabled(true);
    const auto shown = uicore::test::paintToImage(waveform);
    EXPECT_GT(uicore::test::countNear(shown, {95, 0, 10, 60}, juce::Colours::red, 60), 10);
    playhead.setEnabled(false);
    const auto hidden = uicore::test::paintToImage(waveform);
    EXPECT_EQ(uicore::test::countNear(hidden, {95, 0, 10, 60}, juce::Colours::red, 60), 0);
}

} // namespace
} // namespace tk::qel
