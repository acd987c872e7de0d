// Letting go of a whole sound costs the thread that does it no freeing: a
// host's thread destroying an instance drops every clip of its room.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <vector>

#include "core/model/sound/AudioClip.h"
#include "core/platform/BackgroundFreeing.h"
#include "support/RealtimeGuard.h"

namespace tk::qel::core {
namespace {

std::shared_ptr<const AudioClip> sharedStereoClip() {
    return makeSharedAudioClip(
        AudioClip({std::vector<float>(48000, 0.25f), std::vector<float>(48000, -0.25f)}, 48000.0));
}

TEST(SharedClipFreeing, TheLastOwnerLettingGoFreesNothingOnItsThread) {
    // The freeing thread and its queue exist already, as they do once the
    // first clip of the process has gone.
    sharedStereoClip().reset();
    std::shared_ptr<const AudioClip> clip = sharedStereoClip();
    // Keeps the shared count's own block, which is not the clip's memory.
    const std::weak_ptr<const AudioClip> watch = clip;
    test::RealtimeCounts counts;
    {
        const test::RealtimeGuard guard;
        clip.reset();
        counts = guard.counts();
    }
    EXPECT_TRUE(watch.expired());
    EXPECT_EQ(counts.deallocations, 0u) << counts;
}

} // namespace
} // namespace tk::qel::core
