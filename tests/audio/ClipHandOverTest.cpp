#include <gtest/gtest.h>

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <random>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "audio/AudioCommand.h"
#include "audio/DefaultDspFactory.h"
#include "audio/MixerEngine.h"
#include "core/engine/ClipRetirement.h"
#include "core/engine/IReleasedClipSource.h"
#include "core/model/AudioClip.h"
#include "support/HostBlock.h"
#include "support/TestSeed.h"
#include "support/platform/FakeClock.h"

namespace tk::qel::audio {
namespace {

using Clip = std::shared_ptr<const core::AudioClip>;

// The engine as the clip retirement reads it (the sample player mixer
// forwards these three operations).
class EngineReleasedClips : public core::IReleasedClipSource {
public:
    explicit EngineReleasedClips(MixerEngine& engine)
        : engine_(engine) {}
    bool popReleased(const core::AudioClip*& out) override { return engine_.popReleased(out); }
    std::uint64_t getBlockCount() const override { return engine_.getBlockCount(); }
    bool isProcessing() const override { return engine_.isProcessing(); }

private:
    MixerEngine& engine_;
};

// Clips handed to the engine's players through full command rings, with the
// audio thread running, stopping and overflowing its release ring, while the
// retirement frees what the players let go of. The players read every clip
// they hold, so a clip freed too early is a heap-use-after-free, which the
// AddressSanitizer build of this test reports.
class ClipHandOverTest : public testing::Test {
protected:
    static constexpr std::size_t kPlayers = 8;

    ClipHandOverTest()
        : engine(defaultDspFactory())
        , source(engine)
        , random(::tk::qel::test::testSeed(2024)) {
        auto clock = std::make_unique<::tk::qel::test::FakeClock>();
        clockState = clock->state();
        retirement = std::make_unique<core::ClipRetirement>(std::move(clock), source);
        engine.prepare(44100.0f, 512, defaultDspFactory());
    }

    Clip newClip() {
        const std::size_t frames = std::uniform_int_distribution<std::size_t>(200, 3000)(random);
        std::vector<float> samples(frames, 0.25f);
        Clip clip = core::makeSharedAudioClip(core::AudioClip({samples, samples}, 48000.0));
        everyClip.push_back(clip);
        return clip;
    }

    void block() {
        ::tk::qel::test::HostBlock host(2, 512);
        engine.process(host.view);
    }

    void tick() { clockState->tick(); }

    // Hands the clip to the player as a gesture's binding does: a refused
    // load is retried after the audio thread has drained the ring, and the
    // clip it replaces is retired only once the replacement was accepted.
    void handOver(std::size_t player, Clip clip) {
        while (!engine.getPlayer(player).tryLoadSample(clip.get())) {
            ++refusedLoads;
            block();
            tick();
        }
        retirement->retire(std::exchange(current[player], std::move(clip)));
        engine.getPlayer(player).play(); // dropped when the ring is full; harmless
    }

    void fillCommandRing() {
        const auto command = AudioCommand::setting(AudioCommand::Type::MasterGain, 1.0f);
        while (engine.getCommandQueue().tryPush(command)) {
        }
    }

    std::size_t anyPlayer() {
        return std::uniform_int_distribution<std::size_t>(0, kPlayers - 1)(random);
    }

    MixerEngine engine;
    EngineReleasedClips source;
    std::mt19937 random;
    std::shared_ptr<::tk::qel::test::FakeClock::State> clockState;
    std::unique_ptr<core::ClipRetirement> retirement;
    std::array<Clip, kPlayers> current;
    std::vector<std::weak_ptr<const core::AudioClip>> everyClip;
    int refusedLoads = 0;
};

TEST_F(ClipHandOverTest, NoClipIsFreedWhileAPlayerCanStillHoldIt) {
    std::ostringstream steps;
    for (int step = 0; step < 400; ++step) {
        const int kind = std::uniform_int_distribution<int>(0, 99)(random);
        steps << kind << ' ';
        if (kind < 20) {
            fillCommandRing();
            handOver(anyPlayer(), newClip());
        } else if (kind < 55) {
            handOver(anyPlayer(), newClip());
        } else if (kind < 80) {
            block();
            tick();
        } else if (kind < 85) {
            // The host stops long enough for the idle flush.
            for (std::uint64_t i = 0; i <= core::ClipRetirement::kIdleTicks; ++i)
                tick();
        } else if (kind < 88) {
            // More replacements than the release ring holds, unreported.
            for (int i = 0; i < 300; ++i) {
                handOver(anyPlayer(), newClip());
                block();
            }
        } else {
            block();
        }
    }
    EXPECT_GT(refusedLoads, 0) << "the full-ring path never ran; steps: " << steps.str();

    // Unload everything; the retirement frees the rest.
    for (std::size_t player = 0; player < kPlayers; ++player)
        handOver(player, nullptr);
    block();
    tick();
    for (std::uint64_t i = 0; i < core::ClipRetirement::kIdleTicks; ++i)
        tick();
    std::size_t alive = 0;
    for (const auto& clip : everyClip)
        alive += clip.expired() ? 0 : 1;
    EXPECT_EQ(alive, 0u) << "steps: " << steps.str();
}

} // namespace
} // namespace tk::qel::audio
