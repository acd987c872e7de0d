// The engine's audio-thread paths neither allocate, free nor lock. Every
// check runs the path under a RealtimeGuard.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <memory>
#include <vector>

#include "audio/AudioCommandScheduler.h"
#include "audio/CommandRouting.h"
#include "audio/Resampler.h"
#include "audio/SamplePlayer.h"
#include "core/model/sound/AudioClip.h"
#include "dsp/base/Factory.h"
#include "support/RealtimeGuard.h"
#include "support/dsp/Signals.h"

namespace tk::qel::audio {
namespace {

using test::RealtimeGuard;
using Type = AudioCommand::Type;
constexpr std::size_t kChunk = 256;

// Keeps the optimiser from dropping a result.
template <typename T>
void keep(const T& value) {
    // The empty assembly takes the value's address and claims to touch memory, so the compiler
    // must assume the value is read here and has to compute and store it.
    asm volatile("" : : "g"(&value) : "memory");
}

AudioCommand playerCommand(Type type, std::uint64_t target, float value = 0.0f,
                           const core::AudioClip* clip = nullptr, std::uint64_t frame = 0) {
    return AudioCommand::forPlayer(type, target, value, clip, frame);
}

// Two players fed through the rings and the scheduler for several seconds:
// loads, timed plays and stops with releases, toggles, equaliser and gain
// changes, as a MIDI-driven engine would see them.
TEST(AudioRealtimePathsTest, SchedulerDrainRoutingAndPlayerProcessingNeitherAllocateNorLock) {
    dsp::Factory factory;
    // The scheduler and the players are built on these rings, so the rings come first and,
    // destroyed in reverse order, go last.
    auto rings = std::make_unique<CommandRings>();
    auto scheduler = std::make_unique<AudioCommandScheduler>(*rings);
    std::vector<std::unique_ptr<SamplePlayer>> players;
    // A player's number equals its place in the vector, and the drain loop below uses a command's
    // target as that index.
    for (std::uint64_t i = 0; i < 2; ++i)
        players.push_back(std::make_unique<SamplePlayer>(48000.0f, kChunk, *rings, i, factory));
    const std::vector<float> samples = dsp::test::sine(30000, 76.0, 48000.0, 0.5f);
    const core::AudioClip stereo({samples, samples}, 48000.0);
    const core::AudioClip mono({samples}, 48000.0);
    const core::AudioClip dry({std::vector<float>(samples.begin(), samples.begin() + 5000)},
                              48000.0);

    test::RealtimeCounts counts;
    std::size_t handled = 0;
    float sum = 0.0f;
    // 400 blocks of two 256-frame chunks make 204800 frames, about 4.3 seconds at 48 kHz.
    for (int block = 0; block < 400; ++block) {
        // The producers' side (not under the guard's scrutiny, but it does
        // not allocate either).
        const std::uint64_t p = static_cast<std::uint64_t>(block) % 2;
        // Cases 3 and 7 push nothing, so the guarded part also runs without new commands.
        switch (block % 8) {
        case 0:
            // Blocks 0, 16 and 32 load the stereo clip and blocks 8, 24 and 40 the mono one, so
            // the channel count changes with each load. Commands carry plain pointers; the clips
            // must outlive the loop.
            rings->messageThread.tryPush(
                playerCommand(Type::LoadClip, p, 0.0f, block % 16 == 0 ? &stereo : &mono));
            rings->messageThread.tryPush(playerCommand(Type::LoadSendClip, p, 0.0f, &dry));
            rings->messageThread.tryPush(playerCommand(Type::Send, p, 0.5f));
            break;
        case 1:
            // 300 exceeds one chunk of 256 frames and the 100 of StopAt does not, so the scheduler
            // gets timed frames on both sides of the chunk length.
            rings->audioThread.tryPush(playerCommand(Type::PlayAt, p, 0.0f, nullptr, 300));
            break;
        case 2:
            rings->messageThread.tryPush(playerCommand(Type::LowGain, p, 1.5f));
            rings->messageThread.tryPush(playerCommand(Type::MidGain, p, 0.7f));
            rings->messageThread.tryPush(playerCommand(Type::HighGain, p, 1.2f));
            rings->messageThread.tryPush(playerCommand(Type::PlayerGain, p, 0.8f));
            break;
        case 4:
            rings->audioThread.tryPush(playerCommand(Type::StopAt, p, 0.0f, nullptr, 100));
            break;
        case 5:
            rings->messageThread.tryPush(playerCommand(Type::Play, p));
            rings->messageThread.tryPush(playerCommand(Type::Toggle, p));
            break;
        case 6:
            rings->messageThread.tryPush(playerCommand(Type::Toggle, p));
            rings->messageThread.tryPush(playerCommand(Type::Stop, p));
            break;
        default:
            break;
        }
        // The audio thread's side: one host block of two chunks.
        {
            // One guard per block, in its own scope: its counts must be read and added up before
            // it ends.
            RealtimeGuard guard;
            // The argument cycles through 0, 40 and 80. As 3 and 8 share no factor, every case
            // meets all three: the PlayAt blocks 1, 9 and 17 get 40, 0 and 80.
            scheduler->drain(static_cast<std::uint64_t>(block % 3) * 40);
            for (int c = 0; c < 2; ++c) {
                AudioCommand command;
                // Whatever is due in this chunk is applied before any player renders it.
                while (scheduler->popDue(kChunk, command)) {
                    if (getTarget(command.type) == CommandTarget::Player) {
                        applyCommand(command, *players[command.target]);
                        ++handled;
                    }
                }
                for (auto& player : players) {
                    // The send output is fetched after process so that it belongs to the same
                    // chunk. A view without channels is not read; a main view that has any must
                    // have two, even for the mono clip.
                    const dsp::BufferView main = player->process(kChunk);
                    const dsp::BufferView send = player->getSendOutput();
                    if (main.numChannels != 0)
                        sum += main.channels[1][kChunk - 1];
                    if (send.numChannels != 0)
                        sum += send.channels[0][0];
                }
                // Moves on by exactly the frames just rendered, once both players are done, so
                // that the next pass asks about the following chunk.
                scheduler->advance(kChunk);
            }
            counts += guard.counts();
        }
    }
    keep(sum);
    // Eight blocks push 3 + 1 + 4 + 1 + 2 + 2 = 13 commands, so 400 blocks push 650. The bound
    // shows that the guarded path had real work.
    EXPECT_GT(handled, 500u);
    EXPECT_NE(sum, 0.0f);
    EXPECT_TRUE(counts.clean()) << counts;
}

TEST(AudioRealtimePathsTest, PlayerSettersOnlyPushIntoTheRing) {
    dsp::Factory factory;
    auto rings = std::make_unique<CommandRings>();
    // No scheduler drains these rings, so only the calling side of the setters is measured.
    SamplePlayer player(48000.0f, kChunk, *rings, 7, factory);
    const core::AudioClip clip({std::vector<float>(10, 0.5f)}, 48000.0);
    // Set while the guard lives but checked after it, which keeps the test framework's own work
    // out of the measurement.
    bool clean = false;
    {
        RealtimeGuard guard;
        player.play(12);
        player.stop(40);
        player.loadSample(&clip);
        player.setGain(0.5f);
        player.setLowGain(0.5f);
        keep(player.isPlaying());
        keep(player.getNormalizedPosition());
        clean = guard.clean();
    }
    EXPECT_TRUE(clean);
}

class ResamplerRealtimeTest : public ::testing::TestWithParam<double> {};

// 48000 equals the input rate; the other rates convert downwards (44100) and upwards (88200 and
// 96000).
INSTANTIATE_TEST_SUITE_P(HostRates, ResamplerRealtimeTest,
                         ::testing::Values(44100.0, 96000.0, 88200.0, 48000.0));

TEST_P(ResamplerRealtimeTest, StreamingConversionNeitherAllocatesNorLocks) {
    // Ten seconds of the engine's output stage, converter library included
    // (outside sanitizer builds, which cannot watch the C allocator).
    Resampler resampler(48000.0, GetParam(), kChunk);
    std::vector<float> input(kChunk);
    // Sized by the resampler's own maximum before any guard exists; at 96000 Hz, 256 input frames
    // become about 512.
    std::vector<float> output(resampler.getMaxOutputFrames());
    std::size_t produced = 0;
    bool clean = true;
    for (int block = 0; block < 48000 * 10 / static_cast<int>(kChunk); ++block) {
        // The phase runs on across blocks: block 0 ends at 0.05 * 255 = 12.75 and block 1 starts
        // at 12.8.
        for (std::size_t i = 0; i < kChunk; ++i)
            input[i] = static_cast<float>(
                std::sin(0.05 * static_cast<double>(block * static_cast<int>(kChunk) +
                                                    static_cast<int>(i))));
        RealtimeGuard guard;
        produced += resampler.process(input.data(), kChunk, output.data(), output.size());
        // One unclean block keeps this false for the rest of the run.
        clean = clean && guard.clean();
    }
    // Only the total is checked, so a single call may return no frames.
    EXPECT_GT(produced, 0u);
    EXPECT_TRUE(clean);
}

} // namespace
} // namespace tk::qel::audio
