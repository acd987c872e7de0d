#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <numbers>
#include <vector>

#include "EngineRun.h"
#include "audio/AudioCommand.h"
#include "audio/CommandRings.h"
#include "audio/DefaultDspFactory.h"
#include "audio/MixerEngine.h"
#include "audio/Resampler.h"
#include "audio/SamplePlayer.h"
#include "core/engine/IHostFrameConverter.h"
#include "core/engine/IOutputLevel.h"
#include "core/model/sound/AudioClip.h"
#include "support/HostBlock.h"
#include "support/HostSettings.h"
#include "support/Patience.h"
#include "support/TestSeed.h"

namespace tk::qel::audio {
namespace {

using test::EngineRun;
using ::tk::qel::test::BlockPattern;
using ::tk::qel::test::HostBlock;
using ::tk::qel::test::HostSetting;
using Type = AudioCommand::Type;
using Clip = std::shared_ptr<const core::AudioClip>;
constexpr std::size_t kEngineChunk = 256;

Clip makeClip(std::vector<std::vector<float>> channels) {
    return core::makeSharedAudioClip(core::AudioClip(std::move(channels), 48000.0));
}

// Sample i of the left channel is (i + 1) / 4096, of the right -(i + 1) / 4096.
Clip rampingClip(std::size_t frames) {
    std::vector<std::vector<float>> data(2, std::vector<float>(frames));
    for (std::size_t i = 0; i < frames; ++i) {
        data[0][i] = static_cast<float>(i + 1) / 4096.0f;
        data[1][i] = -data[0][i];
    }
    return makeClip(std::move(data));
}

Clip impulseClip(std::size_t frames = 64) {
    std::vector<float> samples(frames, 0.0f);
    samples[0] = 1.0f;
    return makeClip({samples, samples});
}

constexpr double kToneHz = 1000.0;
constexpr float kToneAmplitude = 0.5f;

Clip toneClip(std::size_t frames) {
    std::vector<float> samples(frames);
    for (std::size_t i = 0; i < frames; ++i)
        samples[i] =
            kToneAmplitude * static_cast<float>(std::sin(2.0 * std::numbers::pi * kToneHz *
                                                         static_cast<double>(i) / 48000.0));
    return makeClip({samples, samples});
}

// What one player contributes to the main bus, chunk by chunk: a second
// player of the same make, driven directly, is the reference.
class ReferencePlayer {
public:
    explicit ReferencePlayer(const core::AudioClip* clip)
        : player_(48000.0f, kEngineChunk, rings_, 0, defaultDspFactory()) {
        player_.applyLoadClip(clip);
        player_.applyPlay();
    }

    std::array<std::vector<float>, 2> render(std::size_t frames) {
        std::array<std::vector<float>, 2> out;
        while (out[0].size() < frames) {
            const dsp::BufferView view = player_.process(kEngineChunk);
            for (std::size_t c = 0; c < 2; ++c) {
                if (view.numChannels == 0)
                    out[c].insert(out[c].end(), kEngineChunk, 0.0f);
                else
                    out[c].insert(out[c].end(), view.channels[c], view.channels[c] + kEngineChunk);
            }
        }
        return out;
    }

private:
    CommandRings rings_;
    SamplePlayer player_;
};

// Frames from .. from + count of `actual` are `scale` times the frames of
// `expected` from expectedFrom, bit for bit.
testing::AssertionResult sameFrames(const std::vector<float>& actual, std::size_t from,
                                    const std::vector<float>& expected, std::size_t expectedFrom,
                                    std::size_t count, float scale = 1.0f) {
    for (std::size_t i = 0; i < count; ++i) {
        if (actual[from + i] != expected[expectedFrom + i] * scale)
            return testing::AssertionFailure()
                   << "frame " << from + i << ": " << actual[from + i] << " instead of "
                   << expected[expectedFrom + i] * scale;
    }
    return testing::AssertionSuccess();
}

class MixerEngineTest : public testing::Test {
protected:
    MixerEngineTest()
        : engine(defaultDspFactory()) {}

    // Loads the clip into the player and starts it (message thread).
    void loadAndPlay(std::size_t player, const Clip& clip) {
        clips.push_back(clip);
        engine.getPlayer(player).loadSample(clip.get());
        engine.getPlayer(player).play();
    }

    void push(Type type, float value, std::uint64_t target = 0) {
        ASSERT_TRUE(engine.getCommandQueue().tryPush(AudioCommand::forPlayer(type, target, value)));
    }

    // One host block of the given size and channel count.
    HostBlock process(std::size_t frames, std::size_t channels = 2) {
        HostBlock block(channels, frames);
        engine.process(block.view);
        return block;
    }

    MixerEngine engine;
    std::vector<Clip> clips;
};

// At the engine rate the output stage is bypassed: whatever the block sizes,
// the host receives the main bus chunk after chunk, bit for bit, through the
// master gain.
TEST_F(MixerEngineTest, AtTheEngineRateTheOutputIsTheMainBusAfterTheMasterGain) {
    for (const std::size_t blockSize : {256u, 512u, 1024u, 100u}) {
        engine.prepare(48000.0f, 1024, defaultDspFactory());
        EXPECT_EQ(engine.getLatencyInHostFrames(), 256u); // the look-ahead only
        const Clip clip = rampingClip(3000);
        loadAndPlay(5, clip);
        push(Type::MasterGain, 0.5f);
        const auto reference = ReferencePlayer(clip.get()).render(4096);
        std::vector<float> left;
        std::vector<float> right;
        while (left.size() < 3500) {
            const HostBlock block = process(blockSize);
            left.insert(left.end(), block.data[0].begin(), block.data[0].end());
            right.insert(right.end(), block.data[1].begin(), block.data[1].end());
        }
        EXPECT_TRUE(sameFrames(left, 0, reference[0], 0, 3500, 0.5f)) << blockSize;
        EXPECT_TRUE(sameFrames(right, 0, reference[1], 0, 3500, 0.5f)) << blockSize;
        push(Type::MasterGain, 1.0f);
    }
}

TEST_F(MixerEngineTest, AZeroFrameBlockZeroesThePeaks) {
    loadAndPlay(0, rampingClip(10000));
    process(512);
    EXPECT_GT(engine.getOutputLevel().getPeakLevel(0), 0.0f);
    process(0);
    EXPECT_EQ(engine.getOutputLevel().getPeakLevel(0), 0.0f);
    EXPECT_EQ(engine.getOutputLevel().getPeakLevel(1), 0.0f);
    process(16, 0); // no channels
    EXPECT_EQ(engine.getOutputLevel().getPeakLevel(0), 0.0f);
}

TEST_F(MixerEngineTest, TheMuteCommandSilencesTheOutputAboveOneHalf) {
    loadAndPlay(0, rampingClip(100000));
    for (const auto& [value, muted] :
         {std::pair{0.5f, false}, std::pair{0.51f, true}, std::pair{0.0f, false}}) {
        push(Type::Mute, value);
        const HostBlock block = process(512);
        const float peak = *std::max_element(block.data[0].begin(), block.data[0].end());
        EXPECT_EQ(peak == 0.0f, muted) << value;
        EXPECT_EQ(engine.getOutputLevel().getPeakLevel(0) == 0.0f, muted) << value;
    }
}

TEST_F(MixerEngineTest, AMonoHostGetsTheLeftOutputAndTheRightMeterReadsZero) {
    const Clip clip = rampingClip(4096);
    loadAndPlay(3, clip);
    push(Type::MasterGain, 0.5f);
    const auto reference = ReferencePlayer(clip.get()).render(512);
    const HostBlock block = process(512, 1);
    EXPECT_TRUE(sameFrames(block.data[0], 0, reference[0], 0, 512, 0.5f));
    EXPECT_EQ(engine.getOutputLevel().getPeakLevel(0), reference[0][511] * 0.5f);
    EXPECT_EQ(engine.getOutputLevel().getPeakLevel(1), 0.0f);
}

TEST_F(MixerEngineTest, EveryHostChannelPastTheFirstCarriesTheRightOutput) {
    loadAndPlay(3, rampingClip(4096));
    const HostBlock block = process(256, 4);
    EXPECT_LT(block.data[1][100], 0.0f);
    EXPECT_EQ(block.data[1], block.data[2]);
    EXPECT_EQ(block.data[1], block.data[3]);
    EXPECT_GT(block.data[0][100], 0.0f);
}

TEST_F(MixerEngineTest, PlayersAddUpOnTheMainBus) {
    const Clip clip = rampingClip(2048);
    loadAndPlay(0, clip);
    loadAndPlay(MixerEngine::kPreviewPlayer, clip);
    loadAndPlay(MixerEngine::kEditorPlayer, clip);
    const auto reference = ReferencePlayer(clip.get()).render(512);
    const HostBlock block = process(512);
    for (std::size_t i = 0; i < 512; ++i)
        ASSERT_FLOAT_EQ(block.data[0][i], 3.0f * reference[0][i]) << i;
}

// A host block longer than the announced maximum gets only the maximum; the
// rest of its buffer keeps what the caller put there, and the next block
// continues where the delivered frames ended.
TEST_F(MixerEngineTest, ABlockLongerThanAnnouncedGetsTheAnnouncedMaximum) {
    engine.prepare(48000.0f, 512, defaultDspFactory());
    const Clip clip = rampingClip(4096);
    loadAndPlay(1, clip);
    const auto reference = ReferencePlayer(clip.get()).render(1024);
    const HostBlock big = process(1024);
    EXPECT_TRUE(sameFrames(big.data[0], 0, reference[0], 0, 512));
    EXPECT_TRUE(sameFrames(big.data[0], 512, std::vector<float>(512, 0.0f), 0, 512));
    const HostBlock next = process(512);
    EXPECT_TRUE(sameFrames(next.data[0], 0, reference[0], 512, 512));
}

// A host that announces a maximum block of 0 still gets its blocks filled.
TEST_F(MixerEngineTest, AnnouncedMaximumOfZeroMeansTheDefaultNotSilence) {
    engine.prepare(48000.0f, 0, defaultDspFactory());
    const Clip clip = rampingClip(8192);
    loadAndPlay(1, clip);
    const auto reference = ReferencePlayer(clip.get()).render(4096);
    const HostBlock block = process(4096);
    EXPECT_TRUE(sameFrames(block.data[0], 0, reference[0], 0, 4096));
}

TEST_F(MixerEngineTest, PrepareSetsTheLatencyOfTheHostRate) {
    struct Case {
        float rate;
        double expectedRate;
    };
    for (const Case c : {Case{44100.0f, 44100.0}, Case{0.0f, 48000.0}, Case{96000.0f, 96000.0},
                         Case{-1.0f, 48000.0}}) {
        engine.prepare(c.rate, 512, defaultDspFactory());
        const std::size_t n =
            Resampler(48000.0, c.expectedRate, kEngineChunk).getInputFramesBeforeFirstOutput();
        const std::uint64_t conversion =
            n < 2 ? 0
                  : static_cast<std::uint64_t>(
                        std::round(static_cast<double>(n - 1) * c.expectedRate / 48000.0));
        // One chunk of look-ahead on top of the conversion.
        const auto lookAhead =
            static_cast<std::uint64_t>(std::ceil(256.0 * c.expectedRate / 48000.0));
        EXPECT_EQ(engine.getLatencyInHostFrames(), conversion + lookAhead) << c.rate;
        EXPECT_EQ(engine.getHostFrameConverter().toScheduledEngineFrame(441),
                  static_cast<std::size_t>(
                      std::round(static_cast<double>(441 + lookAhead) * 48000.0 / c.expectedRate)));
    }
}

// Where a peak lies, to a fraction of a frame: the largest sample of the
// window and the parabola through it and its neighbours.
double peakPosition(const std::vector<float>& out, std::size_t from, std::size_t to) {
    const auto first = out.begin() + static_cast<std::ptrdiff_t>(from);
    const auto at = static_cast<std::size_t>(
        std::max_element(first, out.begin() + static_cast<std::ptrdiff_t>(to)) - out.begin());
    if (at == 0 || at + 1 >= out.size())
        return static_cast<double>(at);
    const double left = out[at - 1];
    const double centre = out[at];
    const double right = out[at + 1];
    const double curvature = left - 2.0 * centre + right;
    return static_cast<double>(at) + (curvature != 0.0 ? 0.5 * (left - right) / curvature : 0.0);
}

// A note at host frame 441 of a 44.1 kHz block is heard exactly the reported
// latency later, whatever the engine had rendered ahead.
TEST_F(MixerEngineTest, ANoteAtHostFrame441SoundsTheLatencyLaterAt44100Hz) {
    engine.prepare(44100.0f, 512, defaultDspFactory());
    const Clip clip = impulseClip();
    clips.push_back(clip);
    for (std::size_t key = 0; key < 3; ++key)
        engine.getPlayer(key).loadSample(clip.get());

    std::vector<float> out;
    for (std::size_t b = 0; b < 16; ++b) {
        if (b % 4 == 0) // blocks 0, 4, 8: one note each, on its own player
            engine.getPlayer(b / 4).play(
                engine.getHostFrameConverter().toScheduledEngineFrame(441));
        const HostBlock block = process(512);
        out.insert(out.end(), block.data[0].begin(), block.data[0].end());
    }
    for (std::size_t note = 0; note < 3; ++note) {
        const std::size_t expected = note * 4 * 512 + 441 + engine.getLatencyInHostFrames();
        ASSERT_LE(expected + 64, out.size());
        EXPECT_NEAR(peakPosition(out, expected - 64, expected + 64), static_cast<double>(expected),
                    1.0)
            << note;
    }
}

TEST_F(MixerEngineTest, ReverbCommandsReachTheLiveReverb) {
    struct Case {
        Type type;
        std::function<float(const ReverbRoomSettings&)> read;
    };
    const Case cases[] = {
        {Type::RoomWidth, [](const ReverbRoomSettings& s) { return s.width; }},
        {Type::RoomHeight, [](const ReverbRoomSettings& s) { return s.height; }},
        {Type::RoomDepth, [](const ReverbRoomSettings& s) { return s.depth; }},
        {Type::Absorption, [](const ReverbRoomSettings& s) { return s.absorption; }},
        {Type::HFDamping, [](const ReverbRoomSettings& s) { return s.hfDamping; }},
        {Type::Scattering, [](const ReverbRoomSettings& s) { return s.scattering; }},
        {Type::DecayTime, [](const ReverbRoomSettings& s) { return s.rt60; }},
    };
    for (const Case& c : cases) {
        push(c.type, 0.75f);
        EXPECT_NE(c.read(engine.getReverb().getSettings()),
                  0.75f); // applied by the next chunk only
        process(256);
        EXPECT_EQ(c.read(engine.getReverb().getSettings()), 0.75f) << static_cast<int>(c.type);
    }
}

// The send bus feeds the reverb, whose output joins the main bus at unity: a
// player whose main clip is silent is heard only through its send.
TEST_F(MixerEngineTest, ThePlayersSendIsHeardThroughTheReverb) {
    for (const float send : {0.0f, 1.0f}) {
        engine.prepare(48000.0f, 512, defaultDspFactory());
        ASSERT_TRUE(engine.getReverb().waitUntilResponseReady(tk::qel::test::kBackgroundPatience));
        const Clip silent = makeClip({std::vector<float>(48000, 0.0f)});
        const Clip dry = impulseClip(48000);
        clips.push_back(dry);
        engine.getPlayer(9).loadSendSample(dry.get());
        engine.getPlayer(9).setSend(send);
        loadAndPlay(9, silent);
        float peak = 0.0f;
        for (int b = 0; b < 40; ++b) {
            const HostBlock block = process(512);
            for (const auto& channel : block.data)
                for (const float s : channel)
                    peak = std::max(peak, std::fabs(s));
        }
        if (send == 0.0f)
            EXPECT_EQ(peak, 0.0f);
        else
            EXPECT_GT(peak, 1e-4f);
    }
}

// An offline render hears the room's reverb from its first block, even when
// the engine has only just been made and its response is not there yet.
TEST_F(MixerEngineTest, AnOfflineBlockWaitsForAReverbResponseStillBeingMade) {
    engine.prepare(48000.0f, 512, defaultDspFactory());
    const Clip silent = makeClip({std::vector<float>(48000, 0.0f)});
    const Clip dry = impulseClip(48000);
    clips.push_back(dry);
    engine.getPlayer(9).loadSendSample(dry.get());
    engine.getPlayer(9).setSend(1.0f);
    loadAndPlay(9, silent);
    // The default room's tail starts about 31 ms after the sound: within the
    // first four blocks.
    float peak = 0.0f;
    for (int b = 0; b < 4; ++b) {
        HostBlock block(2, 512);
        engine.processOffline(block.view, tk::qel::test::kBackgroundPatience);
        for (const auto& channel : block.data)
            for (const float s : channel)
                peak = std::max(peak, std::fabs(s));
    }
    EXPECT_GT(peak, 1e-4f);
}

// The applied count tells the clip retirement when a replaced clip is let go
// of: it counts the message ring's commands once they are routed, not when
// they are drained, nor the audio thread's own commands.
TEST_F(MixerEngineTest, TheAppliedCountCoversTheMessageCommandsOnceTheyAreRouted) {
    const Clip first = rampingClip(5000);
    loadAndPlay(12, first);
    EXPECT_EQ(engine.getPushedCommandCount(), 2u);
    EXPECT_EQ(engine.getAppliedCommandCount(), 0u);
    process(256);
    EXPECT_EQ(engine.getAppliedCommandCount(), 2u);

    // Drained, but no chunk is rendered: nothing is applied.
    engine.getPlayer(3).stop(std::size_t{0}); // the audio thread's ring
    push(Type::PlayerGain, 0.5f, 12);
    process(0);
    EXPECT_EQ(engine.getAppliedCommandCount(), 2u);
    process(256);
    EXPECT_EQ(engine.getPushedCommandCount(), 3u);
    EXPECT_EQ(engine.getAppliedCommandCount(), 3u);

    // While no block runs, everything pending is applied at once: commands
    // still in the rings and the ones drained behind a late note.
    engine.getPlayer(4).loadSample(first.get());
    process(256);
    engine.getPlayer(4).play(std::size_t{100000});
    process(256);
    push(Type::PlayerGain, 0.25f, 12);
    const Clip second = rampingClip(5000);
    loadAndPlay(13, second);
    process(0);
    push(Type::MasterGain, 0.5f);
    EXPECT_EQ(engine.getAppliedCommandCount(), 4u);
    engine.applyPendingCommands();
    EXPECT_EQ(engine.getAppliedCommandCount(), 8u);
    process(256); // the players publish their state after a chunk
    EXPECT_TRUE(engine.getPlayer(13).isPlaying());
    EXPECT_TRUE(engine.getPlayer(4).isPlaying()) << "the late note was applied too";
}

TEST_F(MixerEngineTest, ACommandForAPlayerPastTheLastIsIgnored) {
    loadAndPlay(0, rampingClip(5000));
    push(Type::Stop, 0.0f, MixerEngine::kNumPlayers);
    push(Type::Stop, 0.0f, ~std::uint64_t{0});
    process(256);
    EXPECT_TRUE(engine.getPlayer(0).isPlaying());
}

// ---- Over every host rate and block pattern -------------------------------

class MixerEngineHostTest : public testing::TestWithParam<HostSetting> {
protected:
    MixerEngineHostTest()
        : engine(defaultDspFactory()) {}
    MixerEngine engine;
};

// Every note is heard exactly the reported latency after its host frame,
// whatever the block sizes: to the frame when the host runs at 48000 Hz, to
// within the conversion's rounding otherwise.
TEST_P(MixerEngineHostTest, NotesSoundExactlyTheLatencyAfterTheirHostFrames) {
    const HostSetting setting = GetParam();
    EngineRun run(engine, setting, ::tk::qel::test::testSeed(7));
    const Clip clip = impulseClip();
    const std::array<std::uint64_t, 4> notes{441, 3001, 7777, 12000};
    for (std::size_t k = 0; k < notes.size(); ++k)
        engine.getPlayer(k).loadSample(clip.get());
    const auto out = run.run(16000, [&](std::uint64_t start, std::size_t frames) {
        for (std::size_t k = 0; k < notes.size(); ++k) {
            if (notes[k] >= start && notes[k] < start + frames)
                engine.getPlayer(k).play(
                    engine.getHostFrameConverter().toScheduledEngineFrame(notes[k] - start));
        }
    });
    const double tolerance = setting.rate == 48000.0 ? 0.0 : 1.5;
    for (std::size_t k = 0; k < notes.size(); ++k) {
        const std::uint64_t expected = notes[k] + engine.getLatencyInHostFrames();
        ASSERT_LE(expected + 64, out[0].size());
        EXPECT_NEAR(peakPosition(out[0], expected - 64, expected + 64),
                    static_cast<double>(expected), tolerance)
            << "note " << k;
    }
}

// A steady tone arrives as the same tone at the host rate, delayed by the
// resampler's lead: any gap, repeat or misplaced chunk would break it.
TEST_P(MixerEngineHostTest, ASteadyToneReachesTheHostWithoutGapsOrRepeats) {
    const HostSetting setting = GetParam();
    EngineRun run(engine, setting, ::tk::qel::test::testSeed(11));
    const Clip clip = toneClip(48000);
    engine.getPlayer(64).loadSample(clip.get());
    engine.getPlayer(64).play();
    const std::size_t hostFrames = static_cast<std::size_t>(0.9 * setting.rate);
    const auto out = run.run(hostFrames);

    const std::size_t lead =
        Resampler(48000.0, setting.rate, kEngineChunk).getInputFramesBeforeFirstOutput();
    const double delay = static_cast<double>(lead > 0 ? lead - 1 : 0) / 48000.0;
    double worst = 0.0;
    for (std::size_t n = 2000; n < hostFrames; ++n) {
        const double t = static_cast<double>(n) / setting.rate - delay;
        const double expected = kToneAmplitude * std::sin(2.0 * std::numbers::pi * kToneHz * t);
        worst = std::max(worst, std::fabs(out[0][n] - expected));
        worst = std::max(worst, std::fabs(out[1][n] - expected));
    }
    EXPECT_LT(worst, 1e-3) << ::tk::qel::test::nameOf(setting);
}

TEST_P(MixerEngineHostTest, AMonoClipSoundsTheSameOnBothSides) {
    EngineRun run(engine, GetParam(), ::tk::qel::test::testSeed(13));
    std::vector<float> samples(30000);
    for (std::size_t i = 0; i < samples.size(); ++i)
        samples[i] = static_cast<float>(i % 100) / 100.0f - 0.5f;
    const Clip clip = makeClip({samples});
    engine.getPlayer(30).loadSample(clip.get());
    engine.getPlayer(30).play();
    const auto out = run.run(8000);
    EXPECT_EQ(out[0], out[1]);
    EXPECT_GT(*std::max_element(out[0].begin(), out[0].end()), 0.4f);
}

// The master gain scales the host output exactly; the mute silences it and
// its meters.
TEST_P(MixerEngineHostTest, MasterGainScalesAndMuteSilencesTheHostOutput) {
    const Clip clip = rampingClip(40000);
    const auto push = [this](Type type, float value) {
        EXPECT_TRUE(engine.getCommandQueue().tryPush(AudioCommand::setting(type, value)));
    };
    const auto start = [&](float gain) {
        push(Type::MasterGain, gain);
        engine.getPlayer(2).loadSample(clip.get());
        engine.getPlayer(2).play();
    };
    std::array<std::vector<float>, 2> unity;
    {
        EngineRun run(engine, GetParam(), ::tk::qel::test::testSeed(17));
        start(1.0f);
        unity = run.run(6000);
    }
    EngineRun run(engine, GetParam(), ::tk::qel::test::testSeed(17));
    start(0.5f);
    const auto half = run.run(6000);
    ASSERT_EQ(unity[0].size(), half[0].size());
    for (std::size_t c = 0; c < 2; ++c) {
        for (std::size_t i = 0; i < unity[c].size(); ++i)
            ASSERT_EQ(half[c][i], 0.5f * unity[c][i]) << "channel " << c << " frame " << i;
    }
    EXPECT_GT(*std::max_element(unity[0].begin(), unity[0].end()), 0.1f);

    // The mute takes effect with the next chunk the engine renders.
    push(Type::Mute, 1.0f);
    const auto muted = run.run(12000);
    for (std::size_t c = 0; c < 2; ++c)
        EXPECT_EQ(*std::max_element(muted[c].end() - 1000, muted[c].end()), 0.0f);
    EXPECT_EQ(engine.getOutputLevel().getPeakLevel(0), 0.0f);
    EXPECT_EQ(engine.getOutputLevel().getPeakLevel(1), 0.0f);
}

INSTANTIATE_TEST_SUITE_P(AllHosts, MixerEngineHostTest,
                         testing::ValuesIn(::tk::qel::test::allHostSettings()),
                         [](const testing::TestParamInfo<HostSetting>& param) {
                             return ::tk::qel::test::nameOf(param.param);
                         });

} // namespace
} // namespace tk::qel::audio
