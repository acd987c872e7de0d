// The mixer engine's host block under the real-time guard, for every host
// setting.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "audio/AudioCommand.h"
#include "audio/DefaultDspFactory.h"
#include "audio/MixerEngine.h"
#include "core/model/sound/AudioClip.h"
#include "dsp/base/BufferView.h"
#include "support/HostBlock.h"
#include "support/HostSettings.h"
#include "support/Patience.h"
#include "support/RealtimeGuard.h"
#include "support/TestSeed.h"
#include "support/core/Clips.h"
#include "support/dsp/Signals.h"

namespace tk::qel::audio {
namespace {

using test::HostSetting;
using test::RealtimeCounts;
using test::RealtimeGuard;
using Clip = std::shared_ptr<const core::AudioClip>;

// Runs one host block under a guard and adds up what it saw.
void processGuarded(MixerEngine& engine, const dsp::BufferView& view, RealtimeCounts& counts) {
    RealtimeGuard guard;
    engine.process(view);
    counts += guard.counts();
}

Clip sineClip(std::size_t frames, double frequency) {
    const std::vector<float> samples = dsp::test::sine(frames, frequency, 48000.0, 0.1f);
    return test::sharedClipOf({samples, samples});
}

// Every key sounding with its send into the reverb, notes starting and
// stopping on the audio thread, settings arriving from the message thread.
class MixerEngineRealtimeHostTest : public testing::TestWithParam<HostSetting> {};

TEST_P(MixerEngineRealtimeHostTest, ABusyHostBlockNeitherAllocatesNorLocks) {
    const HostSetting setting = GetParam();
    const std::size_t maxBlock = test::maxBlockOf(setting);
    auto engine = std::make_unique<MixerEngine>(defaultDspFactory());
    engine->prepare(static_cast<float>(setting.rate), maxBlock, defaultDspFactory());
    const Clip main = sineClip(48000, 76.0);
    const Clip dry = sineClip(30000, 153.0);
    test::HostBlock host(2, maxBlock);
    for (std::size_t key = 0; key < 128; ++key) {
        SamplePlayer& player = engine->getPlayer(key);
        player.loadSample(main.get());
        player.loadSendSample(dry.get());
        player.setSend(0.3f);
        player.play();
        if (key % 8 == 7) {
            // The message ring holds 1024 commands: let the engine take them.
            engine->process(host.cleared(maxBlock));
        }
    }
    ASSERT_TRUE(engine->getReverb().waitUntilResponseReady(tk::qel::test::kBackgroundPatience));

    test::HostBlockSizes sizes(setting, test::testSeed(31));
    RealtimeCounts counts;
    float sum = 0.0f;
    for (int block = 0; block < 300; ++block) {
        const std::size_t frames = sizes.next();
        const std::size_t key = static_cast<std::size_t>(block) % 128;
        if (block % 3 == 0) // MIDI, audio thread
            engine->getPlayer(key).play(static_cast<std::size_t>(block) %
                                        std::max<std::size_t>(frames, 1));
        if (block % 5 == 0)
            engine->getPlayer((key + 64) % 128).stop(100);
        if (block % 7 == 0) { // message thread
            engine->getPlayer(key).setGain(0.5f + 0.001f * static_cast<float>(block));
            engine->getPlayer(key).setLowGain(1.2f);
        }
        if (block % 11 == 0) // a finished render replaces a clip
            engine->getPlayer(key).loadSample(block % 22 == 0 ? dry.get() : main.get());
        processGuarded(*engine, host.cleared(frames), counts);
        if (frames > 0)
            sum += std::fabs(host.data[0][frames / 2]);
    }
    EXPECT_GT(sum, 0.0f);
    EXPECT_TRUE(counts.clean()) << counts;
}

INSTANTIATE_TEST_SUITE_P(AllHosts, MixerEngineRealtimeHostTest,
                         testing::ValuesIn(test::allHostSettings()),
                         [](const testing::TestParamInfo<HostSetting>& param) {
                             return test::nameOf(param.param);
                         });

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
    const Clip silent = test::sharedConstantClip(1, 96000, 0.0f);
    const Clip dry = test::sharedClipOf({dsp::test::impulse(96000)});
    SamplePlayer& player = engine->getPlayer(0);
    player.loadSample(silent.get());
    player.loadSendSample(dry.get());
    player.setSend(1.0f);
    ASSERT_TRUE(engine->getReverb().waitUntilResponseReady(tk::qel::test::kBackgroundPatience));

    test::HostBlock host(2, 512);
    RealtimeCounts counts;
    const auto listen = [&] {
        std::vector<float> out;
        player.play(std::size_t{0}); // from the top, as a MIDI note does
        for (int block = 0; block < 40; ++block) {
            processGuarded(*engine, host.cleared(512), counts);
            out.insert(out.end(), host.data[0].begin(), host.data[0].end());
        }
        return out;
    };
    const double before = decayOver200msDb(listen());

    ASSERT_TRUE(engine->getCommandQueue().tryPush(
        AudioCommand::setting(AudioCommand::Type::DecayTime, 0.3f)));
    // The host keeps calling while the new response is made elsewhere.
    for (int block = 0; block < 20; ++block)
        processGuarded(*engine, host.cleared(512), counts);
    ASSERT_TRUE(engine->getReverb().waitUntilResponseReady(tk::qel::test::kBackgroundPatience));
    for (int block = 0; block < 20; ++block)
        processGuarded(*engine, host.cleared(512), counts);
    const double after = decayOver200msDb(listen());

    EXPECT_TRUE(counts.clean()) << counts;
    EXPECT_GT(after, before + 20.0) << before << " dB before, " << after << " dB after";
}

} // namespace
} // namespace tk::qel::audio
