// A player's equaliser moving between filtering and its bypass, on the audio
// thread, under the RealtimeGuard.
#include <gtest/gtest.h>

#include <cmath>
#include <cstddef>
#include <memory>
#include <vector>

#include "audio/CommandRings.h"
#include "audio/SamplePlayer.h"
#include "core/model/sound/AudioClip.h"
#include "dsp/base/Factory.h"
#include "support/RealtimeGuard.h"
#include "support/core/Clips.h"
#include "support/dsp/Signals.h"

namespace tk::qel::audio {
namespace {

constexpr std::size_t kEqualizerChunk = 256;

TEST(EqualizerRealtimeTest, GainChangesToAndFromFlatNeitherAllocateNorLock) {
    dsp::Factory factory;
    auto rings = std::make_unique<CommandRings>();
    SamplePlayer player(48000.0f, kEqualizerChunk, *rings, 0, factory);
    const std::vector<float> samples = dsp::test::sine(48000, 153.0, 48000.0, 0.5f);
    const core::AudioClip clip = test::clipOf({samples, samples});
    player.applyLoadClip(&clip);
    player.applyLoadSendClip(&clip);
    player.applySend(0.5f);
    player.applyPlay();

    // Twelve chunks per setting: long enough for a flat setting to reach the
    // bypass (about five chunks at 48 kHz) before the next change.
    const float settings[][3] = {{1.0f, 1.0f, 1.0f},
                                 {2.0f, 0.5f, 1.5f},
                                 {1.0f, 1.0f, 1.0f},
                                 {1.0f, 1.0f, 0.3f},
                                 {1.0f, 1.0f, 1.0f}};
    float sum = 0.0f;
    test::RealtimeCounts counts;
    {
        test::RealtimeGuard guard;
        for (const auto& gains : settings) {
            player.applyLowGain(gains[0]);
            player.applyMidGain(gains[1]);
            player.applyHighGain(gains[2]);
            for (int chunk = 0; chunk < 12; ++chunk) {
                const dsp::BufferView main = player.process(kEqualizerChunk);
                if (main.numChannels != 0)
                    sum += main.channels[0][kEqualizerChunk - 1] +
                           player.getSendOutput().channels[1][0];
            }
        }
        counts = guard.counts();
    }
    EXPECT_NE(sum, 0.0f);
    EXPECT_TRUE(player.isPlaying());
    EXPECT_TRUE(counts.clean()) << counts;
}

} // namespace
} // namespace tk::qel::audio
