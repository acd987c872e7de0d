// The plug-in's renders on a disk that refuses them: a new render replaces
// the stored one only once it is whole on disk, a render that cannot be
// written is told with its cause and written as soon as the disk takes it.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "core/model/gesture/Gesture.h"
#include "support/Patience.h"
#include "support/plugin/ProcessorWithRoom.h"
#include "support/plugin/ScopedFileSizeLimit.h"

namespace tk::qel {
namespace {

// Ticking "3rd" with the data folder on a full disk deleted the gesture's
// stored render at once; the new render failed without a word and was tried
// again only at the next start. The disk here is a file size limit smaller
// than a render (and larger than room.json), which any user may set.
TEST(RenderFaults, ARenderTheDiskRefusesKeepsThePreviousOneIsToldAndIsStoredOnceItFits) {
    const juce::ScopedJuceInitialiser_GUI gui;
    test::ProcessorWithRoom fixture;
    ASSERT_TRUE(fixture.start());
    const std::set<std::string> previous{fixture.room.firstRender};
    core::Gesture& gesture = fixture.gesture();
    const auto renderFault = [&fixture] {
        return fixture.processor->appState.getRenderFaultValue().get();
    };
    {
        const test::ScopedFileSizeLimit full(64 * 1024);
        core::IValue<bool>& third = gesture.getRenderOptions().getThirdOrderReflectionsValue();
        third.set(!third.get());
        EXPECT_EQ(fixture.renders(), previous) << "nothing is deleted at the tick";
        ASSERT_TRUE(
            test::runUntil([&] { return !renderFault().empty(); }, test::kBackgroundPatience));
        EXPECT_EQ(fixture.renders(), previous);
        EXPECT_EQ(renderFault(),
                  "The render of gesture \"Tone\" (C4) was not saved: the render file would be "
                  "larger than the system lets QEL write. It plays from memory; its previous "
                  "render is kept. QEL tries again by itself every few seconds.");
        EXPECT_NE(fixture.processor->renderStates.getFault(&gesture), "");
        EXPECT_NE(gesture.getBinauralCache(), nullptr);
    }
    // The next retry stores it, lets the previous one go and clears the fault.
    EXPECT_TRUE(fixture.onlyCurrentRenderStored());
    EXPECT_NE(fixture.renders(), previous);
    EXPECT_TRUE(test::runUntil([&] { return renderFault().empty(); }, test::kBackgroundPatience));
    EXPECT_EQ(fixture.processor->renderStates.getFault(&gesture), "");
}

} // namespace
} // namespace tk::qel
