// The trim overlay of the real editor while its room's opening still reads
// the gesture's sound: just after a restart a user could pick a trim and
// press "Trim", only to be told afterwards that it was not applied. Here
// the processor's sound runner is held by a job of the test, so the opening's
// reading waits behind it for as long as the test needs.
#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <memory>
#include <thread>

#include "core/model/gesture/Gesture.h"
#include "core/presenters/trim/TrimWaveformPresenter.h"
#include "plugin/PluginProcessor.h"
#include "plugin/ui/editor/PluginEditor.h"
#include "support/Patience.h"
#include "support/plugin/EditorWindow.h"
#include "support/plugin/MessageLoop.h"
#include "support/plugin/PreparedRoom.h"
#include "support/plugin/ProcessorWithRoom.h"
#include "support/plugin/TestFolders.h"
#include "support/uicore/SyntheticMouse.h"
#include "support/uicore/WidgetImages.h"

namespace tk::qel {
namespace {

// Holds a background runner with a job that ends when released (at the
// latest when this goes), so the jobs posted after it wait.
class HeldRunner {
public:
    explicit HeldRunner(core::IBackgroundWork& runner) {
        runner.post(
            [held = held_] {
                while (held->load())
                    std::this_thread::yield();
            },
            [] {});
    }
    ~HeldRunner() { release(); }
    HeldRunner(const HeldRunner&) = delete;
    HeldRunner& operator=(const HeldRunner&) = delete;

    void release() { held_->store(false); }

private:
    std::shared_ptr<std::atomic<bool>> held_ = std::make_shared<std::atomic<bool>>(true);
};

// How far a button's top border stands out from the card just above it, in
// the overlay painted into `image`: the sum of the channels' differences.
int borderContrast(const juce::Image& image, const juce::Component& button) {
    const auto bounds = button.getBounds();
    const juce::Colour border = image.getPixelAt(bounds.getCentreX(), bounds.getY());
    const juce::Colour card = image.getPixelAt(bounds.getCentreX(), bounds.getY() - 3);
    return std::abs(border.getRed() - card.getRed()) +
           std::abs(border.getGreen() - card.getGreen()) +
           std::abs(border.getBlue() - card.getBlue());
}

TEST(TrimWhileRoomOpens, TrimIsUnavailableWithItsReasonUntilTheSoundIsReadThenCommits) {
    const test::TestFolders folders;
    test::PreparedRoom room(folders.root(), 1);
    ASSERT_TRUE(room.ok);
    PluginProcessor processor;
    HeldRunner held(processor.soundLoads());
    processor.setStateInformation(room.uuid.data(), static_cast<int>(room.uuid.size()));
    ASSERT_EQ(processor.room.getNumGesture(), 1u);
    core::Gesture& gesture = processor.room.getGesture(0);
    processor.room.getSelectedGestureIndexValue().set(std::size_t{0});
    const auto editor = test::openEditor(processor);
    ASSERT_NE(editor, nullptr);
    test::runMessages();

    TrimComponent& overlay = editor->trimOverlay();
    ASSERT_TRUE(processor.loadStates.get(&gesture).has_value()) << "the opening reads the sound";
    EXPECT_FALSE(overlay.trimButton().isEnabled());
    EXPECT_EQ(overlay.trimHint().getText(),
              juce::String(core::TrimWaveformPresenter::kStillReadingHint));

    // The user picks the part to keep meanwhile; "Trim" is there once the
    // sound is. Until then it looks unavailable beside "Cancel", as an
    // unavailable icon button does: its border as faint as its plate.
    overlay.setVisible(true);
    const juce::Image reading = uicore::test::paintToImage(overlay);
    const int cancelBorder = borderContrast(reading, overlay.cancelButton());
    ASSERT_GT(cancelBorder, 20);
    EXPECT_LT(borderContrast(reading, overlay.trimButton()), cancelBorder / 2);
    {
        auto& waveform = overlay.waveform();
        const auto w = static_cast<float>(waveform.getWidth());
        uicore::testing::SyntheticMouse mouse(waveform);
        mouse.press(0.25f * w, 60.0f);
        for (int step = 1; step <= 8; ++step)
            mouse.drag((0.25f + 0.25f * static_cast<float>(step) / 8.0f) * w, 60.0f);
        mouse.release(0.5f * w, 60.0f);
    }
    held.release();
    ASSERT_TRUE(test::runUntil([&] { return !processor.loadStates.get(&gesture).has_value(); },
                               test::kBackgroundPatience));
    EXPECT_TRUE(overlay.trimButton().isEnabled());
    EXPECT_EQ(overlay.trimHint().getText(), juce::String());
    EXPECT_NEAR(borderContrast(uicore::test::paintToImage(overlay), overlay.trimButton()),
                cancelBorder, 3);

    overlay.trimButton().triggerClick();
    ASSERT_TRUE(test::runUntil([&] { return gesture.getSegment().getTrimEndValue().get() < 1.0f; },
                               test::kBackgroundPatience));
    EXPECT_NEAR(gesture.getSegment().getTrimStartValue().get(), 0.25f, 0.01f);
    EXPECT_NEAR(gesture.getSegment().getTrimEndValue().get(), 0.5f, 0.01f);
    EXPECT_FALSE(editor->trimOverlay().noticePanel().isVisible()) << "nothing refused";
}

} // namespace
} // namespace tk::qel
