// An instance closed right after a long render landed, with the real
// processor and its threads: the render's write under way then is stopped,
// not waited for; it leaves no temporary file and no partial render in the
// room, and the render is made again when the room opens next.
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>

#include <juce_events/juce_events.h>

#include "core/model/gesture/Gesture.h"
#include "plugin/PluginProcessor.h"
#include "plugin/platform/soundfiles/AudioDecoderAdapter.h"
#include "support/Patience.h"
#include "support/plugin/PreparedRoom.h"
#include "support/plugin/ProcessorWithRoom.h"
#include "support/plugin/TestFolders.h"

namespace tk::qel {
namespace {

// Two minutes of sound: a render file of tens of megabytes, whose write
// is still under way when the close comes right after the render landed.
constexpr int kLongFrames = 120 * 48000;

std::unique_ptr<PluginProcessor> openRoom(const test::PreparedRoom& room) {
    auto processor = std::make_unique<PluginProcessor>();
    processor->prepareToPlay(48000.0, 512);
    processor->setStateInformation(room.uuid.data(), static_cast<int>(room.uuid.size()));
    return processor;
}

bool published(PluginProcessor& processor) {
    return processor.room.getNumGesture() == 1 &&
           processor.room.getGesture(0).getBinauralCache() != nullptr;
}

TEST(RenderWriteAtClose, AWriteUnderWayAtACloseLeavesNoFileBehindAndTheRenderIsMadeAgain) {
    const juce::ScopedJuceInitialiser_GUI gui;
    const test::TestFolders folders;
    const test::PreparedRoom room(folders.root(), 1, 60, kLongFrames);
    ASSERT_TRUE(room.ok);

    auto processor = openRoom(room);
    ASSERT_TRUE(test::runUntil([&] { return published(*processor); }, test::kBackgroundPatience));
    const auto render = processor->room.getGesture(0).getBinauralCache();
    processor.reset();

    // Either the write was stopped (nothing) or it had ended (the whole
    // render); never a temporary file or a part of one.
    const auto left = test::PreparedRoom::fileNamesIn(room.renders());
    const bool stopped = left.empty();
    if (!stopped) {
        EXPECT_EQ(left, std::set<std::string>{room.firstRender});
        const auto stored = AudioDecoderAdapter().decode(
            test::TestFolders::path(room.renders().getChildFile(room.firstRender)));
        ASSERT_TRUE(stored.has_value());
        EXPECT_EQ(stored->getNumSamples(), render->getNumSamples());
    }

    processor = openRoom(room);
    EXPECT_TRUE(test::runUntil(
        [&] {
            return published(*processor) && test::PreparedRoom::fileNamesIn(room.renders()) ==
                                                std::set<std::string>{room.firstRender};
        },
        test::kBackgroundPatience))
        << (stopped ? "the stopped write's render is made again" : "the stored render is found");
    EXPECT_EQ(processor->room.getGesture(0).getBinauralCache()->getNumSamples(),
              render->getNumSamples());
    processor.reset();
}

} // namespace
} // namespace tk::qel
