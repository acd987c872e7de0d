/*
 * Plays clips with recognisable samples through a SamplePlayer and compares each rendered chunk
 * with the clip frames, fades and gains expected there. The player has two sides: setters push
 * commands into one of two rings, and the apply methods carry a command out on the player itself.
 * Most tests call the apply methods directly and then render; others take the whole way through
 * scheduler and routing, or from a gesture through its binding. The main output comes from
 * process(), and the send output is read after it for the same chunk.
 */
#include "audio/SamplePlayer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <memory>
#include <numbers>
#include <random>
#include <vector>

#include "EqualizerReference.h"
#include "audio/AudioCommandScheduler.h"
#include "audio/CommandRouting.h"
#include "core/engine/IClipRetirement.h"
#include "core/engine/PlayerControls.h"
#include "core/factory/ISynchronizerFactory.h"
#include "core/model/gesture/Gesture.h"
#include "core/model/gesture/GestureSettings.h"
#include "core/model/sound/AudioClip.h"
#include "core/rendering/GestureRenderStates.h"
#include "core/values/ISynchronizer.h"
#include "dsp/base/Factory.h"
#include "support/TestSeed.h"
#include "support/core/AnotherSettingValue.h"
#include "support/core/Clips.h"
#include "support/dsp/Signals.h"
#include "support/platform/FakeClock.h"

namespace tk::qel::audio {
namespace {

using Type = AudioCommand::Type;
// The frame numbers in the tests follow from this size: 88 + 168 fill one chunk, and a 300-frame
// clip leaves 44 frames for the second. Changing it means working them out again.
constexpr std::size_t kChunk = 256;
// At this rate the release of 240 frames that the fade tests expect lasts 5 ms.
constexpr float kPlayerRate = 48000.0f;

// A copy of one chunk's output.
struct Chunk {
    // 0 means that the player gave no output for the chunk; left and right are then empty, so
    // tests check this before indexing.
    std::size_t channels = 0;
    std::vector<float> left;
    std::vector<float> right;
};

// Copies the samples so that a chunk can still be compared after later process() calls. A view
// that has channels must have at least two, as both are read.
Chunk copyOf(const dsp::BufferView& view) {
    Chunk chunk;
    chunk.channels = view.numChannels;
    if (view.numChannels > 0) {
        chunk.left.assign(view.channels[0], view.channels[0] + view.numFrames);
        chunk.right.assign(view.channels[1], view.channels[1] + view.numFrames);
    }
    return chunk;
}

// A clip whose sample i is (i + 1) / 4096, distinct at every frame, so that a
// frame's value tells which clip frame it came from.
// (n + 1) / 4096 on the left, its negative on the right.
core::AudioClip rampClip(std::size_t frames, std::size_t channels = 2) {
    // The ramp starts one step above zero, so even clip frame 0, at about 0.00024, stands clear of
    // silence at the tolerance used below. Up to 4095 frames stay under 1.0.
    constexpr float kStep = 1.0f / 4096.0f;
    std::vector<std::vector<float>> data{dsp::test::ramp(frames, kStep, kStep)};
    if (channels > 1)
        data.push_back(dsp::test::ramp(frames, -kStep, -kStep));
    return ::tk::qel::test::clipOf(std::move(data));
}

core::AudioClip constantClip(std::size_t frames, float value) {
    return ::tk::qel::test::constantClip(2, frames, value);
}

// Gives each test a new, idle player with index 3, along with the rings it pushes to. Nothing
// drains the rings here; a test that uses setters has to pop and apply the commands itself.
class SamplePlayerTest : public ::testing::Test {
protected:
    Chunk render() { return copyOf(player->process(kChunk)); }

    // The flat equaliser passes the signal within its coefficients' rounding
    // (about 1e-5 relative); clip frames differ by 1/4096, far more.
    static constexpr float kFlatTolerance = 2e-5f;

    // Compares count frames of the chunk, starting at from, with the clip from clipStart on. A
    // failed ASSERT leaves only this helper, and the calling test goes on to its next line.
    static void expectClipFrames(const Chunk& chunk, std::size_t from, std::size_t count,
                                 std::size_t clipStart, const core::AudioClip& clip) {
        for (std::size_t i = 0; i < count; ++i) {
            ASSERT_NEAR(chunk.left[from + i], clip.getChannel(0)[clipStart + i], kFlatTolerance)
                << "frame " << from + i;
            // The last channel is the right one of a stereo clip and the single one of a mono
            // clip, so the same check serves both.
            ASSERT_NEAR(chunk.right[from + i],
                        clip.getChannel(clip.getNumChannels() - 1)[clipStart + i], kFlatTolerance)
                << "frame " << from + i;
        }
    }

    static void expectSilence(const Chunk& chunk, std::size_t from, std::size_t count) {
        for (std::size_t i = from; i < from + count; ++i) {
            ASSERT_NEAR(chunk.left[i], 0.0f, kFlatTolerance) << "frame " << i;
            ASSERT_NEAR(chunk.right[i], 0.0f, kFlatTolerance) << "frame " << i;
        }
    }

    // The player is built with references to the factory and the rings, so both are declared
    // before it: members are built in this order and destroyed in reverse.
    dsp::Factory factory;
    std::unique_ptr<CommandRings> rings = std::make_unique<CommandRings>();
    std::unique_ptr<SamplePlayer> player =
        std::make_unique<SamplePlayer>(kPlayerRate, kChunk, *rings, 3, factory);
};

TEST_F(SamplePlayerTest, SettersPushOneCommandWithThePlayersIndexIntoTheRingOfTheirThread) {
    const core::AudioClip clip = rampClip(10);
    struct Case {
        std::function<void(SamplePlayer&)> call;
        bool audioThread;
        Type type;
        float value;
        const core::AudioClip* clip;
        std::uint64_t frame;
    };
    // Calls that carry a frame belong to the audio thread's ring and the rest to the message
    // thread's. Fields that a setter does not use must keep their defaults of 0 and null.
    const Case cases[] = {
        {[&](SamplePlayer& p) { p.loadSample(&clip); }, false, Type::LoadClip, 0.0f, &clip, 0},
        {[&](SamplePlayer& p) { p.loadSendSample(nullptr); }, false, Type::LoadSendClip, 0.0f,
         nullptr, 0},
        {[](SamplePlayer& p) { p.play(); }, false, Type::Play, 0.0f, nullptr, 0},
        {[](SamplePlayer& p) { p.play(600); }, true, Type::PlayAt, 0.0f, nullptr, 600},
        {[](SamplePlayer& p) { p.toggle(); }, false, Type::Toggle, 0.0f, nullptr, 0},
        {[](SamplePlayer& p) { p.stop(); }, false, Type::Stop, 0.0f, nullptr, 0},
        {[](SamplePlayer& p) { p.stop(17); }, true, Type::StopAt, 0.0f, nullptr, 17},
        {[](SamplePlayer& p) { p.setLowGain(0.5f); }, false, Type::LowGain, 0.5f, nullptr, 0},
        {[](SamplePlayer& p) { p.setMidGain(0.25f); }, false, Type::MidGain, 0.25f, nullptr, 0},
        {[](SamplePlayer& p) { p.setHighGain(2.0f); }, false, Type::HighGain, 2.0f, nullptr, 0},
        {[](SamplePlayer& p) { p.setGain(0.7f); }, false, Type::PlayerGain, 0.7f, nullptr, 0},
        {[](SamplePlayer& p) { p.setSend(0.3f); }, false, Type::Send, 0.3f, nullptr, 0},
    };
    for (const Case& c : cases) {
        c.call(*player);
        AudioCommandQueue& expectedRing = c.audioThread ? rings->audioThread : rings->messageThread;
        AudioCommandQueue& otherRing = c.audioThread ? rings->messageThread : rings->audioThread;
        AudioCommand out;
        ASSERT_TRUE(expectedRing.tryPop(out)) << static_cast<int>(c.type);
        // This pop must fail and leave out as it was, because the checks below still read the
        // command taken from the expected ring.
        EXPECT_FALSE(otherRing.tryPop(out)) << static_cast<int>(c.type);
        EXPECT_EQ(out.type, c.type);
        EXPECT_EQ(out.value, c.value);
        EXPECT_EQ(out.target, 3u);
        EXPECT_EQ(out.clip, c.clip);
        EXPECT_EQ(out.frame, c.frame);
        // A second command from one call would show up here; otherwise it would be taken for the
        // next case's command.
        EXPECT_FALSE(expectedRing.tryPop(out));
    }
}

TEST_F(SamplePlayerTest, ALoadIntoAFullRingIsReportedAsRefused) {
    const core::AudioClip clip = rampClip(10);
    // Nothing reads the ring meanwhile, so 1024 commands are enough to fill it and the next load
    // finds no room.
    for (int i = 0; i < 1024; ++i)
        player->setGain(1.0f);
    EXPECT_FALSE(player->tryLoadSample(&clip));
    EXPECT_FALSE(player->tryLoadSendSample(&clip));
    AudioCommand out;
    // One pop frees one slot, and the same load then succeeds: a refusal is not lasting, and the
    // caller may try again.
    ASSERT_TRUE(rings->messageThread.tryPop(out));
    EXPECT_TRUE(player->tryLoadSample(&clip));
}

TEST_F(SamplePlayerTest, APlayWithOffsetStartsTheClipThereAfterSilence) {
    const core::AudioClip clip = rampClip(1000);
    player->applyLoadClip(&clip);
    player->applyPlay(88);
    const Chunk chunk = render();
    ASSERT_EQ(chunk.channels, 2u);
    expectSilence(chunk, 0, 88);
    expectClipFrames(chunk, 88, 168, 0, clip);
    EXPECT_TRUE(player->isPlaying());
    // The 88 silent frames do not count. Only the 168 clip frames played move the position, and
    // the next chunk goes on from clip frame 168.
    EXPECT_FLOAT_EQ(player->getNormalizedPosition(), 168.0f / 1000.0f);
    expectClipFrames(render(), 0, kChunk, 168, clip);
}

TEST_F(SamplePlayerTest, ATimedPlayDueAtFrame600AcrossATwoChunkBlockLandsAtOffset88) {
    // The whole road: setter on the audio thread, scheduler, routing, player.
    const core::AudioClip clip = rampClip(1000);
    player->applyLoadClip(&clip);
    AudioCommandScheduler scheduler(*rings);
    auto runChunk = [&]() -> Chunk {
        AudioCommand command;
        // Commands due in this chunk are applied before it is rendered, and the scheduler moves on
        // only afterwards. Advancing first would change which commands are due and at what offset.
        while (scheduler.popDue(kChunk, command)) {
            EXPECT_EQ(getTarget(command.type), CommandTarget::Player);
            EXPECT_EQ(command.target, player->getIndex());
            applyCommand(command, *player);
        }
        const Chunk chunk = render();
        scheduler.advance(kChunk);
        return chunk;
    };
    // Frame 600 counts from the start of the block: two chunks take 512 frames, which leaves
    // offset 88 in the third.
    player->play(600);
    scheduler.drain(0);
    EXPECT_EQ(runChunk().channels, 0u);
    EXPECT_EQ(runChunk().channels, 0u);
    // A new block begins with the play still waiting in the scheduler; this drain must neither
    // drop it nor shift its frame.
    scheduler.drain(0);
    const Chunk chunk = runChunk();
    ASSERT_EQ(chunk.channels, 2u);
    expectSilence(chunk, 0, 88);
    expectClipFrames(chunk, 88, 168, 0, clip);
}

TEST_F(SamplePlayerTest, ATimedStopFadesOverTheReleaseAndThenIdles) {
    const core::AudioClip clip = constantClip(48000, 1.0f);
    player->applyLoadClip(&clip);
    player->applyPlay();
    render();
    player->applyStop(100);
    const Chunk first = render();
    for (std::size_t i = 0; i < 100; ++i)
        ASSERT_NEAR(first.left[i], 1.0f, kFlatTolerance) << i;
    // The fade starts on the stop frame itself: frame 100 has 239/240 of the level and frame 255
    // has 84/240.
    for (std::size_t i = 100; i < kChunk; ++i)
        ASSERT_NEAR(first.left[i], static_cast<float>(240 - (i - 99)) / 240.0f, kFlatTolerance)
            << i;
    EXPECT_TRUE(player->isPlaying());
    const Chunk second = render();
    // Frame 82 here is 338 from the start of the first chunk, where 240 - 239 leaves 1/240. Frame
    // 83 is the first silent one, and the player goes idle within this chunk.
    EXPECT_NEAR(second.left[82], 1.0f / 240.0f, kFlatTolerance);
    expectSilence(second, 83, kChunk - 83);
    EXPECT_FALSE(player->isPlaying());
    EXPECT_EQ(player->getNormalizedPosition(), 0.0f);
    EXPECT_EQ(render().channels, 0u);
}

TEST_F(SamplePlayerTest, StopThenPlayInOneChunkRestartsFromTheTopWithoutARelease) {
    const core::AudioClip clip = rampClip(2000);
    player->applyLoadClip(&clip);
    player->applyPlay();
    render();
    // Neither call has a frame, so both act at the start of the chunk. The output must be the clip
    // from its first frame alone, with no fading old voice mixed in, unlike the timed retrigger
    // tested next.
    player->applyStop();
    player->applyPlay();
    expectClipFrames(render(), 0, kChunk, 0, clip);
}

// A retriggered key: the sounding voice keeps playing up to the new note's
// frame (or its own stop, when that comes first), then fades out over the
// release while the new voice starts at its frame: no jump in between.
TEST_F(SamplePlayerTest, ATimedPlayOnASoundingVoiceFadesTheOldVoiceFromItsFrame) {
    struct Case {
        const char* name;
        std::uint64_t stop; // the old voice's own stop in the chunk, or none
        std::uint64_t play;
        // The earlier of stop and play: with a stop at 50 and a play at 200, the old voice fades
        // from 50 and the new one joins at 200.
        std::uint64_t fadeFrom;
    };
    // The largest value stands for no stop, since 0 would be a valid frame.
    constexpr std::uint64_t kNone = ~std::uint64_t{0};
    for (const Case c : {Case{"retrigger", kNone, 100, 100}, Case{"stop, then play", 50, 200, 50},
                         Case{"retrigger early in the chunk", kNone, 30, 30}}) {
        SCOPED_TRACE(c.name);
        const core::AudioClip clip = rampClip(4000);
        // Silences the voices that the previous case left sounding, so each case starts from an
        // idle player.
        player->prepare(kPlayerRate, kChunk, factory);
        player->applyLoadClip(&clip);
        player->applyPlay();
        render();
        if (c.stop != kNone)
            player->applyStop(c.stop);
        player->applyPlay(c.play);
        // Two chunks are joined because a fade can cross the boundary: from frame 100 it reaches
        // zero at frame 339.
        std::vector<float> out = render().left;
        const std::vector<float> next = render().left;
        out.insert(out.end(), next.begin(), next.end());
        const std::vector<float>& samples = clip.getChannel(0);
        for (std::size_t i = 0; i < out.size(); ++i) {
            float fade = 1.0f;
            // Frame fadeFrom already has 239/240 of the level, the same curve as after a timed
            // stop. The max holds the level at zero once the release is over.
            if (i >= c.fadeFrom)
                fade = std::max(0.0f, (239.0f - static_cast<float>(i - c.fadeFrom)) / 240.0f);
            // The old voice had played one chunk before this one, so it reads from clip frame 256
            // on, while the new one reads from the top at its own frame. Where they overlap, the
            // output is the plain sum.
            float expected = samples[kChunk + i] * fade;
            if (i >= c.play)
                expected += samples[i - c.play];
            ASSERT_NEAR(out[i], expected, kFlatTolerance) << "frame " << i;
        }
        EXPECT_TRUE(player->isPlaying());
        // After two chunks the new voice has played 512 frames less its start: 412 for a play at
        // 100. With the old voice gone, its frames are heard alone again.
        expectClipFrames(render(), 0, kChunk, 2 * kChunk - c.play, clip);
    }
}

TEST_F(SamplePlayerTest, ToggleTwicePausesAndResumesWhereItStood) {
    const core::AudioClip clip = rampClip(2000);
    player->applyLoadClip(&clip);
    // On an idle player a toggle starts playback from the top; on a playing one it pauses.
    player->applyToggle();
    render();
    player->applyToggle();
    // A pause has no release: the very next chunk has no output. The position stays at 256 frames,
    // unlike after a stop.
    EXPECT_EQ(render().channels, 0u);
    EXPECT_FALSE(player->isPlaying());
    EXPECT_FLOAT_EQ(player->getNormalizedPosition(), 256.0f / 2000.0f);
    player->applyToggle();
    expectClipFrames(render(), 0, kChunk, 256, clip);
}

TEST_F(SamplePlayerTest, StopWhilePausedRewindsAndPlayDuringAReleaseRestartsFromTheTop) {
    const core::AudioClip clip = rampClip(2000);
    player->applyLoadClip(&clip);
    player->applyPlay();
    render();
    player->applyToggle();
    render();
    // A paused voice is not sounding, so the stop has nothing to fade and just puts the position
    // back to the start.
    player->applyStop();
    render();
    EXPECT_EQ(player->getNormalizedPosition(), 0.0f);

    player->applyPlay();
    render();
    player->applyStop(10);
    render(); // releasing
    player->applyPlay();
    expectClipFrames(render(), 0, kChunk, 0, clip);
}

TEST_F(SamplePlayerTest, AMonoClipSoundsIdenticallyOnBothChannels) {
    const core::AudioClip clip = rampClip(1000, 1);
    player->applyLoadClip(&clip);
    player->applyPlay();
    const Chunk chunk = render();
    // Compared exactly, not within a tolerance: both channels get the same samples through the
    // same gains, so a difference would mean that they are treated differently.
    EXPECT_EQ(chunk.left, chunk.right);
    expectClipFrames(chunk, 0, kChunk, 0, clip);
}

TEST_F(SamplePlayerTest, AShortClipEndsWithZerosAndLeavesThePlayerIdleAtPositionZero) {
    const core::AudioClip clip = rampClip(300);
    player->applyLoadClip(&clip);
    player->applyPlay();
    expectClipFrames(render(), 0, kChunk, 0, clip);
    const Chunk second = render();
    // 300 frames are one chunk of 256 and 44 more. The chunk in which the clip ends still has
    // output, filled up with zeros, and the player is idle after it.
    expectClipFrames(second, 0, 44, 256, clip);
    expectSilence(second, 44, kChunk - 44);
    EXPECT_FALSE(player->isPlaying());
    EXPECT_EQ(player->getNormalizedPosition(), 0.0f);
}

TEST_F(SamplePlayerTest, ThePositionIsAFractionOfTheSendClipWhileTheMainClipPlaysToItsEnd) {
    // The send clip is far shorter than the main one, so a position taken from the wrong clip
    // would read about 0.26 instead of 1.
    const core::AudioClip main = constantClip(1000, 0.5f);
    const core::AudioClip send = constantClip(100, 1.0f);
    player->applyLoadClip(&main);
    player->applyLoadSendClip(&send);
    player->applySend(0.25f);
    player->applyPlay();
    const Chunk first = render();
    const Chunk firstSend = copyOf(player->getSendOutput());
    // 256 frames have gone by in a clip of 100, and the fraction is held at 1 rather than reaching
    // 2.56.
    EXPECT_EQ(player->getNormalizedPosition(), 1.0f);
    ASSERT_EQ(firstSend.channels, 2u);
    for (std::size_t i = 0; i < 100; ++i)
        ASSERT_NEAR(firstSend.left[i], 0.25f, kFlatTolerance) << i;
    expectSilence(firstSend, 100, kChunk - 100);
    // The chunk rendered above counts as the first. Three chunks make 768 frames, and the
    // remaining 232 need a fourth.
    int chunks = 1;
    while (player->isPlaying()) {
        render();
        ++chunks;
    }
    EXPECT_EQ(chunks, 4); // 1000 frames
}

TEST_F(SamplePlayerTest, WithoutAClipThePlayerStopsAtOnceAndReportsPositionZero) {
    // With no clip the length is zero, and a plain division of 0 by 0 would give NaN; the position
    // must be 0 instead.
    EXPECT_EQ(player->getNormalizedPosition(), 0.0f);
    player->applyPlay();
    EXPECT_EQ(render().channels, 0u);
    EXPECT_FALSE(player->isPlaying());
    EXPECT_EQ(player->getNormalizedPosition(), 0.0f);
    EXPECT_FALSE(std::isnan(player->getNormalizedPosition()));

    // A send clip alone does not sound either.
    const core::AudioClip send = constantClip(100, 1.0f);
    player->applyLoadSendClip(&send);
    player->applyPlay();
    EXPECT_EQ(render().channels, 0u);
    EXPECT_EQ(player->getSendOutput().numChannels, 0u);
    EXPECT_FALSE(player->isPlaying());

    // An empty clip counts as none.
    const core::AudioClip empty({{}, {}}, 48000.0);
    player->applyLoadClip(&empty);
    player->applyLoadSendClip(&empty);
    player->applyPlay();
    EXPECT_EQ(render().channels, 0u);
    EXPECT_EQ(player->getNormalizedPosition(), 0.0f);
}

TEST_F(SamplePlayerTest, LoadingAClipWhilePlayingRestartsWithTheNewOne) {
    // In the next chunk the old ramp would begin at 257/4096, about 0.063, so a first sample of
    // 0.125 can only come from the new clip.
    const core::AudioClip first = rampClip(2000);
    const core::AudioClip second = constantClip(2000, 0.125f);
    player->applyLoadClip(&first);
    player->applyPlay();
    render();
    player->applyLoadClip(&second);
    const Chunk chunk = render();
    expectClipFrames(chunk, 0, kChunk, 0, second);
    EXPECT_TRUE(player->isPlaying());
}

// The clip retirement frees a replaced clip as soon as the engine has applied
// the load that replaced it: from then on neither the voice nor a fading
// voice of a retrigger may read it (the AddressSanitizer build reports a
// read of the freed clip).
TEST_F(SamplePlayerTest, AfterALoadNoVoiceReadsTheReplacedClip) {
    const core::AudioClip second = constantClip(3000, 0.125f);
    // Held by a unique_ptr so that the test decides when its memory goes, as the other tests keep
    // their clips to the end.
    auto first = std::make_unique<core::AudioClip>(rampClip(3000));
    player->applyLoadClip(first.get());
    // The same clip serves the main and the send path, so one freed clip covers reads from both.
    player->applyLoadSendClip(first.get());
    player->applySend(1.0f);
    player->applyPlay();
    render();
    player->applyPlay(std::uint64_t{100}); // the old voice fades out beside the new one
    render();
    player->applyLoadClip(&second);
    player->applyLoadSendClip(&second);
    // Both slots must hold the new clip before this line, since the player works with plain
    // pointers and does not keep a clip alive.
    first.reset();
    player->applyPlay(std::uint64_t{10});
    for (int c = 0; c < 3; ++c)
        render();
    // A prepare after the load must not reach the freed clip either.
    player->prepare(kPlayerRate, kChunk, factory);
    EXPECT_EQ(player->getNormalizedPosition(), 0.0f);
}

TEST_F(SamplePlayerTest, GainAndEqualiserActOnTheMainAndTheSendPath) {
    // A 50 Hz tone sits under the low shelf: a low gain of 2 doubles it; the
    // player gain halves it again; the send level scales the send path only.
    std::vector<float> tone(48000);
    for (std::size_t i = 0; i < tone.size(); ++i)
        tone[i] = 0.25f * static_cast<float>(std::sin(2.0 * std::numbers::pi * 50.0 *
                                                      static_cast<double>(i) / 48000.0));
    // One second of sound, while the 100 chunks below take 25600 frames, so the clip does not end
    // during the measurement.
    const core::AudioClip clip({tone, tone}, 48000.0);
    player->applyLoadClip(&clip);
    player->applyLoadSendClip(&clip);
    player->applyLowGain(2.0f);
    player->applyGain(0.5f);
    player->applySend(0.5f);
    player->applyPlay();
    float mainPeak = 0.0f;
    float sendPeak = 0.0f;
    for (int c = 0; c < 100; ++c) {
        const Chunk main = render();
        const Chunk send = copyOf(player->getSendOutput());
        // Leaves out 5120 frames. The 80 chunks that remain hold about 21 periods of 960 frames,
        // enough to catch the full peak.
        if (c < 20)
            continue; // the filters settle
        for (std::size_t i = 0; i < kChunk; ++i) {
            mainPeak = std::max(mainPeak, std::fabs(main.right[i]));
            sendPeak = std::max(sendPeak, std::fabs(send.left[i]));
        }
    }
    // 0.25 times the low gain of 2 and the player gain of 0.5 is 0.25 again; the send level of 0.5
    // then makes 0.125 on the send path.
    EXPECT_NEAR(mainPeak, 0.25f, 0.01f);
    EXPECT_NEAR(sendPeak, 0.125f, 0.005f);
}

TEST_F(SamplePlayerTest, EveryChannelOfTheMainAndTheSendPathIsEqualisedWithItsOwnFilterMemory) {
    // Distinct noise on the four clip channels: each output channel must be
    // its own clip channel through its own chain of three biquads, to the bit,
    // also after the send clip has ended and while a new gain comes in.
    std::mt19937 rng(qel::test::testSeed(21));
    std::uniform_real_distribution<float> sample(-0.5f, 0.5f);
    auto noise = [&](std::size_t frames) {
        std::vector<float> samples(frames);
        for (float& s : samples)
            s = sample(rng);
        return samples;
    };
    const core::AudioClip mainClip({noise(1200), noise(1200)}, 48000.0);
    // The send clip ends at frame 88 of chunk 2. In chunk 3 its filters get only zeros but still
    // ring, and that tail is compared too.
    const core::AudioClip sendClip({noise(600), noise(600)}, 48000.0);
    player->applyLoadClip(&mainClip);
    player->applyLoadSendClip(&sendClip);
    player->applySend(1.0f);
    const test::EqualizerGains gains{1.5f, 0.7f, 1.2f};
    player->applyLowGain(gains.low);
    player->applyMidGain(gains.mid);
    player->applyHighGain(gains.high);
    player->applyPlay();

    // One reference for each output channel, main left and right, then send left and right,
    // because filter memory must not be shared between them.
    std::vector<test::EqualizerReference> references(4, test::EqualizerReference(kPlayerRate));
    for (auto& reference : references)
        reference.setGains(gains);
    // Each call moves the channel's filter state on, so it must run once per channel and chunk, in
    // chunk order. Frames past the end of the clip are fed as zeros.
    auto expected = [&](std::size_t channel, std::size_t chunk) {
        const core::AudioClip& clip = channel < 2 ? mainClip : sendClip;
        const std::vector<float>& source = clip.getChannel(channel % 2);
        std::vector<float> window(kChunk, 0.0f);
        for (std::size_t i = 0; i < kChunk && chunk * kChunk + i < source.size(); ++i)
            window[i] = source[chunk * kChunk + i];
        return references[channel].process(window);
    };
    for (std::size_t chunk = 0; chunk < 4; ++chunk) {
        // The new gain is set on both sides before the chunk is rendered, so the player and the
        // references change at the same frame.
        if (chunk == 3) {
            player->applyHighGain(0.5f);
            for (auto& reference : references)
                reference.setGains({gains.low, gains.mid, 0.5f});
        }
        const Chunk main = render();
        const Chunk send = copyOf(player->getSendOutput());
        ASSERT_EQ(main.left, expected(0, chunk)) << "chunk " << chunk;
        ASSERT_EQ(main.right, expected(1, chunk)) << "chunk " << chunk;
        ASSERT_EQ(send.left, expected(2, chunk)) << "chunk " << chunk;
        ASSERT_EQ(send.right, expected(3, chunk)) << "chunk " << chunk;
    }
}

TEST_F(SamplePlayerTest, APrepareKeepsClipsAndSettingsAndLeavesThePlayerIdle) {
    const core::AudioClip clip = rampClip(4000);
    auto configure = [&](SamplePlayer& p) {
        p.applyLoadClip(&clip);
        p.applyLoadSendClip(&clip);
        p.applyGain(0.5f);
        p.applySend(0.75f);
        p.applyLowGain(2.0f);
        p.applyMidGain(0.5f);
        p.applyHighGain(1.5f);
    };
    configure(*player);
    player->applyPlay();
    render();
    // Comes while the clip is sounding: playback has to end, but the clips and levels applied
    // before must stay.
    player->prepare(kPlayerRate, kChunk, factory);
    EXPECT_FALSE(player->isPlaying());
    EXPECT_EQ(player->getNormalizedPosition(), 0.0f);
    EXPECT_EQ(render().channels, 0u);

    // The yardstick: a new player given the same settings. The used player is not configured
    // again, so a clip, gain or filter state it lost or carried over would make the outputs
    // differ.
    SamplePlayer fresh(kPlayerRate, kChunk, *rings, 4, factory);
    configure(fresh);
    player->applyPlay();
    fresh.applyPlay();
    for (int c = 0; c < 3; ++c) {
        const Chunk expected = copyOf(fresh.process(kChunk));
        const Chunk expectedSend = copyOf(fresh.getSendOutput());
        EXPECT_EQ(render().left, expected.left);
        EXPECT_EQ(copyOf(player->getSendOutput()).right, expectedSend.right);
    }
}

// Keeps what it is given; the player outlives nothing here.
class KeptClips : public core::IClipRetirement {
public:
    void retire(std::shared_ptr<const core::AudioClip> clip) override {
        kept.push_back(std::move(clip));
    }
    // Holding the pointers keeps each retired clip alive until this object goes, so a clip is not
    // freed while the player could still point to it.
    std::vector<std::shared_ptr<const core::AudioClip>> kept;
};

// Stereo noise of 4096 frames: every band of the equaliser has something to
// act on.
std::shared_ptr<const core::AudioClip> noiseClip(unsigned seed) {
    std::mt19937 rng(qel::test::testSeed(seed));
    std::uniform_real_distribution<float> sample(-0.5f, 0.5f);
    std::vector<std::vector<float>> channels(2, std::vector<float>(4096));
    for (auto& channel : channels)
        for (float& s : channel)
            s = sample(rng);
    return std::make_shared<const core::AudioClip>(std::move(channels), 48000.0);
}

// The main and the send output of the first eight chunks a gesture's player
// plays, bound to the gesture as the engine's players are, once `change` has
// set the gesture's settings and the commands it pushed have been applied.
std::vector<float> playedAfter(const std::function<void(core::Gesture&)>& change) {
    // Static, so each run plays the same two clips, and a difference between runs comes from the
    // changed setting alone. Different noise on main and send keeps the two paths apart.
    static const auto mainClip = noiseClip(31);
    static const auto sendClip = noiseClip(32);
    dsp::Factory factory;
    auto rings = std::make_unique<CommandRings>();
    SamplePlayer player(kPlayerRate, kChunk, *rings, 0, factory);
    core::Gesture gesture{"g", 60};
    gesture.setBinauralCache(mainClip);
    gesture.setAudioCache(sendClip);
    core::GestureRenderStates states;
    KeptClips retirement;
    // The binding comes before the change, so it has to pass a setting on when it changes. No clip
    // is loaded by hand here: the clips too reach the player through commands popped from the
    // ring.
    auto binding = core::synchronizerFactory().createGestureBindingSynchronizer(
        gesture, core::playerControlsOf(player), retirement,
        std::make_unique<::tk::qel::test::FakeClock>(), states);
    change(gesture);
    AudioCommand command;
    // Applies every waiting command before playback starts, so the changed setting holds from the
    // first frame.
    while (rings->messageThread.tryPop(command))
        applyCommand(command, player);
    player.applyPlay();
    std::vector<float> played;
    for (int c = 0; c < 8; ++c) {
        // process() must come first, as the send output belongs to the chunk just rendered; a
        // braced list is evaluated from left to right. An output without channels adds nothing,
        // which would show as a different length.
        for (const dsp::BufferView& view : {player.process(kChunk), player.getSendOutput()})
            for (std::size_t channel = 0; channel < view.numChannels; ++channel)
                played.insert(played.end(), view.channels[channel],
                              view.channels[channel] + view.numFrames);
    }
    // The binding works on the gesture, the player and the render states, so it is ended while
    // they all still exist.
    binding.reset();
    return played;
}

// Every gesture setting declared to reach the engine changes what the
// gesture's player plays, from the model's value through the binding, the
// player's command and its handler on the audio thread. This is the test
// that shows a new setting's effect: one whose handler does nothing fails
// here, with no edit of the test.
TEST(PlayerSettingEffectTest, EveryEngineSettingOfAGestureChangesWhatItsPlayerPlays) {
    // The baseline: the same run with every setting at its initial value.
    const std::vector<float> initial = playedAfter([](core::Gesture&) {});
    std::size_t checked = 0;
    core::forEachSetting(core::kGestureSettings, [&](const auto& setting) {
        // Takes in only settings that have a numeric range, from which another value can be
        // picked. One without a range is not counted, so if it were declared for the engine, the
        // last check would fail.
        if constexpr (requires { setting.range.high; }) {
            // The return, like a failed ASSERT below, leaves the lambda for this one setting, and
            // the loop goes on with the next.
            if (!setting.use.engine)
                return;
            const std::vector<float> played = playedAfter([&setting](core::Gesture& gesture) {
                auto& value = setting.valueOf(gesture);
                value.set(::tk::qel::test::anotherSettingValue(setting, value.get()));
            });
            ASSERT_EQ(played.size(), initial.size()) << setting.key;
            float largest = 0.0f;
            for (std::size_t i = 0; i < played.size(); ++i)
                largest = std::max(largest, std::fabs(played[i] - initial[i]));
            EXPECT_GT(largest, 1e-3f) << setting.key << " changes nothing the player plays";
            ++checked;
        }
    });
    // Guards against a loop that quietly passes over settings: the number compared must equal the
    // number declared for the engine.
    EXPECT_EQ(checked, core::countSettings(core::kGestureSettings,
                                           [](const core::SettingUse& use) { return use.engine; }));
}

TEST(CommandRoutingTest, PlayerCommandsReachTheirOperationAndOthersAreIgnored) {
    dsp::Factory factory;
    auto rings = std::make_unique<CommandRings>();
    SamplePlayer player(kPlayerRate, kChunk, *rings, 0, factory);
    const core::AudioClip clip = constantClip(1000, 1.0f);
    applyCommand(AudioCommand::forPlayer(Type::LoadClip, 0, 0.0f, &clip), player);
    applyCommand(AudioCommand::forPlayer(Type::PlayerGain, 0, 0.25f), player);
    // The types range from settings that are not the player's to values that are no command at
    // all. The value 9 is far from the gain of 0.25, so one taken for a player's level would spoil
    // the final level.
    for (const Type ignored :
         {Type::RoomWidth, Type::MasterGain, Type::Mute, Type::Count, static_cast<Type>(1000)})
        applyCommand(AudioCommand::setting(ignored, 9.0f), player);
    applyCommand(AudioCommand::forPlayer(Type::PlayAt, 0, 0.0f, nullptr, 10), player);
    const dsp::BufferView out = player.process(kChunk);
    ASSERT_EQ(out.numChannels, 2u);
    // Frame 9 is silent and frame 10 sounds, so the play kept its exact frame through the routing.
    // The level of 0.25 shows that the clip and the gain arrived and that the ignored commands
    // changed nothing.
    EXPECT_EQ(out.channels[0][9], 0.0f);
    EXPECT_NEAR(out.channels[0][10], 0.25f, 1e-6f);
}

} // namespace
} // namespace tk::qel::audio
