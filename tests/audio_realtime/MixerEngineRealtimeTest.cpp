// The mixer engine's host block, under the real-time guard of this executable
// (the counting hooks live in AudioRealtimePathsTest.cpp).
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "audio/AudioCommand.h"
#include "audio/DefaultDspFactory.h"
#include "audio/MixerEngine.h"
#include "core/model/AudioClip.h"
#include "dsp/base/BufferView.h"
#include "support/Patience.h"
#include "support/RealtimeGuard.h"

namespace tk::qel::audio {
namespace {

using test::RealtimeGuard;
using Clip = std::shared_ptr<const core::AudioClip>;

// One host block's buffer, cleared by the caller before each block as a host
// does, allocated once.
class HostBuffer {
public:
    explicit HostBuffer(std::size_t frames)
        : left_(frames)
        , right_(frames) {
        view_.channels[0] = left_.data();
        view_.channels[1] = right_.data();
        view_.numChannels = 2;
        view_.numFrames = frames;
    }
    const dsp::BufferView& cleared() {
        std::fill(left_.begin(), left_.end(), 0.0f);
        std::fill(right_.begin(), right_.end(), 0.0f);
        return view_;
    }
    const std::vector<float>& left() const { return left_; }

private:
    std::vector<float> left_;
    std::vector<float> right_;
    dsp::BufferView view_;
};

struct GuardCounts {
    std::size_t allocations = 0;
    std::size_t deallocations = 0;
    std::size_t locks = 0;
};

// Runs one host block under a guard and adds up what it saw.
void processGuarded(MixerEngine& engine, const dsp::BufferView& view, GuardCounts& counts) {
    RealtimeGuard guard;
    engine.process(view);
    counts.allocations += guard.allocations();
    counts.deallocations += guard.deallocations();
    counts.locks += guard.locks();
}

void expectClean(const GuardCounts& counts) {
    EXPECT_EQ(counts.allocations, 0u);
    EXPECT_EQ(counts.deallocations, 0u);
    EXPECT_EQ(counts.locks, 0u);
}

Clip sineClip(std::size_t frames, double step) {
    std::vector<float> samples(frames);
    for (std::size_t i = 0; i < frames; ++i)
        samples[i] = 0.1f * static_cast<float>(std::sin(step * static_cast<double>(i)));
    return core::makeSharedAudioClip(core::AudioClip({samples, samples}, 48000.0));
}

// Every key sounding with its send into the reverb, notes starting and
// stopping on the audio thread, settings arriving from the message thread.
TEST(MixerEngineRealtimeTest, ABusyHostBlockNeitherAllocatesNorLocks) {
    auto engine = std::make_unique<MixerEngine>(defaultDspFactory());
    engine->prepare(44100.0f, 512, defaultDspFactory());
    const Clip main = sineClip(48000, 0.01);
    const Clip dry = sineClip(30000, 0.02);
    for (std::size_t key = 0; key < 128; ++key) {
        SamplePlayer& player = engine->getPlayer(key);
        player.loadSample(main.get());
        player.loadSendSample(dry.get());
        player.setSend(0.3f);
        player.play();
        if (key % 8 == 7) {
            // The message ring holds 1024 commands: let the engine take them.
            HostBuffer warmUp(512);
            engine->process(warmUp.cleared());
        }
    }
    ASSERT_TRUE(engine->getReverb().waitUntilResponseReady(tk::qel::test::kBackgroundPatience));

    HostBuffer host(512);
    GuardCounts counts;
    float sum = 0.0f;
    for (int block = 0; block < 300; ++block) {
        const std::size_t key = static_cast<std::size_t>(block) % 128;
        if (block % 3 == 0)
            engine->getPlayer(key).play(
                static_cast<std::size_t>(block % 480)); // MIDI, audio thread
        if (block % 5 == 0)
            engine->getPlayer((key + 64) % 128).stop(100);
        if (block % 7 == 0) {
            engine->getPlayer(key).setGain(0.5f +
                                           0.001f * static_cast<float>(block)); // message thread
            engine->getPlayer(key).setLowGain(1.2f);
        }
        processGuarded(*engine, host.cleared(), counts);
        sum += std::fabs(host.left()[100]);
        const core::AudioClip* released = nullptr;
        while (engine->popReleased(released)) {
        }
    }
    EXPECT_GT(sum, 0.0f);
    expectClean(counts);
}

// Level drop between the 20 ms windows starting 20 ms and 220 ms after the
// first sound above a thousandth of the peak.
double decayOver200msDb(const std::vector<float>& x) {
    float peak = 0.0f;
    for (float s : x)
        peak = std::max(peak, std::fabs(s));
    std::size_t onset = 0;
    while (onset < x.size() && std::fabs(x[onset]) <= peak * 1e-3f)
        ++onset;
    const auto energy = [&x](std::size_t begin) {
        double sum = 1e-30;
        for (std::size_t i = begin; i < begin + 960 && i < x.size(); ++i)
            sum += static_cast<double>(x[i]) * x[i];
        return 10.0 * std::log10(sum);
    };
    return energy(onset + 960) - energy(onset + 960 + 9600);
}

// A room change reaches the reverb while the engine keeps running: the new
// impulse response is made off the audio thread, and the sound ends in the
// new tail.
TEST(MixerEngineRealtimeTest,
     ARoomChangeWhileRunningAllocatesNothingOnTheAudioThreadAndEndsInTheNewTail) {
    auto engine = std::make_unique<MixerEngine>(defaultDspFactory());
    engine->prepare(48000.0f, 512, defaultDspFactory());
    // A silent main clip and a dry impulse: the output is the reverb alone.
    std::vector<float> impulse(96000, 0.0f);
    impulse[0] = 1.0f;
    const Clip silent =
        core::makeSharedAudioClip(core::AudioClip({std::vector<float>(96000, 0.0f)}, 48000.0));
    const Clip dry = core::makeSharedAudioClip(core::AudioClip({impulse}, 48000.0));
    SamplePlayer& player = engine->getPlayer(0);
    player.loadSample(silent.get());
    player.loadSendSample(dry.get());
    player.setSend(1.0f);
    ASSERT_TRUE(engine->getReverb().waitUntilResponseReady(tk::qel::test::kBackgroundPatience));

    HostBuffer host(512);
    GuardCounts counts;
    const auto listen = [&] {
        std::vector<float> out;
        player.play(std::size_t{0}); // from the top, as a MIDI note does
        for (int block = 0; block < 40; ++block) {
            processGuarded(*engine, host.cleared(), counts);
            out.insert(out.end(), host.left().begin(), host.left().end());
        }
        return out;
    };
    const double before = decayOver200msDb(listen());

    ASSERT_TRUE(engine->getCommandQueue().tryPush(
        AudioCommand::setting(AudioCommand::Type::DecayTime, 0.3f)));
    // The host keeps calling while the new response is made elsewhere.
    for (int block = 0; block < 20; ++block)
        processGuarded(*engine, host.cleared(), counts);
    ASSERT_TRUE(engine->getReverb().waitUntilResponseReady(tk::qel::test::kBackgroundPatience));
    for (int block = 0; block < 20; ++block)
        processGuarded(*engine, host.cleared(), counts);
    const double after = decayOver200msDb(listen());

    expectClean(counts);
    EXPECT_GT(after, before + 20.0) << before << " dB before, " << after << " dB after";
}

} // namespace
} // namespace tk::qel::audio
