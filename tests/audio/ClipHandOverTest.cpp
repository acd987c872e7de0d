// Clips handed from gestures to the engine's players and freed by the clip
// retirement, with a host that runs, pauses for any time, is released and
// prepared again with another block size. The players read every clip they
// hold (SamplePlayer::publish reads its length after every chunk and at
// preparation), so a clip freed too early is a heap-use-after-free, which the
// AddressSanitizer build of these tests reports; the other builds see it
// through the clips a player may still hold, which must all be alive.
#include <gtest/gtest.h>

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <random>
#include <sstream>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "audio/AudioCommand.h"
#include "audio/DefaultDspFactory.h"
#include "audio/MixerEngine.h"
#include "core/engine/ClipRetirement.h"
#include "core/engine/IConfirmedClipLoader.h"
#include "core/engine/ISamplePlayer.h"
#include "core/engine/PlayerControls.h"
#include "core/factory/ISynchronizerFactory.h"
#include "core/model/gesture/Gesture.h"
#include "core/model/sound/AudioClip.h"
#include "core/rendering/GestureRenderStates.h"
#include "core/values/ISynchronizer.h"
#include "support/HostBlock.h"
#include "support/TestSeed.h"
#include "support/platform/FakeClock.h"

namespace tk::qel::audio {
namespace {

using Clip = std::shared_ptr<const core::AudioClip>;
using WeakClip = std::weak_ptr<const core::AudioClip>;
using ::tk::qel::test::FakeClock;

// An engine player as a gesture's binding drives it, telling the test which
// loads the engine accepted (those clips the player may hold from then on).
class WatchedPlayer final : public core::ISamplePlayer, public core::IConfirmedClipLoader {
public:
    using Accepted = std::function<void(bool send, const core::AudioClip* clip)>;

    WatchedPlayer(SamplePlayer& player, Accepted accepted)
        : player_(player)
        , accepted_(std::move(accepted)) {}

    bool tryLoadSample(const core::AudioClip* clip) override { return load(false, clip); }
    bool tryLoadSendSample(const core::AudioClip* clip) override { return load(true, clip); }
    void loadSample(const core::AudioClip* clip) override { tryLoadSample(clip); }
    void loadSendSample(const core::AudioClip* clip) override { tryLoadSendSample(clip); }
    void play() override { player_.play(); }
    void play(std::size_t frame) override { player_.play(frame); }
    void toggle() override { player_.toggle(); }
    void stop() override { player_.stop(); }
    void stop(std::size_t frame) override { player_.stop(frame); }
    bool isPlaying() const override { return player_.isPlaying(); }
    float getNormalizedPosition() const override { return player_.getNormalizedPosition(); }

    // Loads the full command ring refused (the binding retries them).
    int refused = 0;

private:
    bool load(bool send, const core::AudioClip* clip) {
        const bool ok = send ? player_.tryLoadSendSample(clip) : player_.tryLoadSample(clip);
        if (ok)
            accepted_(send, clip);
        else
            ++refused;
        return ok;
    }

    SamplePlayer& player_;
    Accepted accepted_;
};

// Gestures on keys 0..kGestures-1 bound to the engine's players as the
// plug-in binds them, the clip retirement over the engine, and a host
// driven by hand: blocks, the message thread's clock ticks, release and
// prepare.
class ClipHandOverTest : public testing::Test {
protected:
    static constexpr std::size_t kGestures = 6;

    ClipHandOverTest()
        : engine(defaultDspFactory())
        , random(::tk::qel::test::testSeed(2024)) {
        auto clock = std::make_unique<FakeClock>();
        clocks.push_back(clock->state());
        retirement = std::make_unique<core::ClipRetirement>(std::move(clock), engine);
        prepare(44100.0f, 512);
        for (std::size_t key = 0; key < kGestures; ++key) {
            gestures[key] =
                std::make_unique<core::Gesture>("g" + std::to_string(key), static_cast<int>(key));
            players[key] = std::make_unique<WatchedPlayer>(
                engine.getPlayer(key),
                [this, key](bool send, const core::AudioClip* clip) { accepted(key, send, clip); });
            bind(key);
        }
    }

    ~ClipHandOverTest() override {
        for (auto& binding : bindings)
            binding.reset();
    }

    void bind(std::size_t key) {
        auto clock = std::make_unique<FakeClock>();
        clocks.push_back(clock->state());
        SamplePlayer& player = engine.getPlayer(key);
        bindings[key] = core::synchronizerFactory().createGestureBindingSynchronizer(
            *gestures[key], core::PlayerControls{*players[key], player, player, player},
            *retirement, std::move(clock), renderStates);
    }

    // A render of the gesture finished (its binaural clip, sometimes its dry
    // clip too): the binding loads it once the player is silent.
    void renderFinishes(std::size_t key) {
        gestures[key]->setBinauralCache(newClip());
        if (std::uniform_int_distribution<int>(0, 2)(random) == 0)
            gestures[key]->setAudioCache(newClip());
    }

    Clip newClip() {
        const std::size_t frames = std::uniform_int_distribution<std::size_t>(200, 6000)(random);
        std::vector<float> samples(frames, 0.25f);
        Clip clip = core::makeSharedAudioClip(core::AudioClip({samples, samples}, 48000.0));
        everyClip.push_back(clip);
        byAddress[clip.get()] = clip;
        return clip;
    }

    // The engine accepted the load: from now on the player may hold the clip.
    void accepted(std::size_t key, bool send, const core::AudioClip* clip) {
        std::optional<WeakClip>& last = send ? lastSend[key] : lastMain[key];
        last.reset();
        if (clip == nullptr)
            return;
        last = byAddress.at(clip);
        mayHold[key].push_back(*last);
    }

    // Everything pushed so far has been applied: each player holds the last
    // clips it accepted, and none before them.
    void allApplied() {
        for (std::size_t key = 0; key < kGestures; ++key) {
            mayHold[key].clear();
            for (const auto& last : {lastMain[key], lastSend[key]})
                if (last)
                    mayHold[key].push_back(*last);
        }
    }

    // Every clip a player may hold is alive.
    void expectHeldClipsAlive(const char* when) {
        for (std::size_t key = 0; key < kGestures; ++key)
            for (const WeakClip& clip : mayHold[key])
                ASSERT_FALSE(clip.expired()) << "player " << key << " may still hold a freed clip "
                                             << when << "; seed steps: " << steps.str();
    }

    // One host block. A block of at least one engine chunk's worth of host
    // frames renders a chunk, which applies every command pushed before it.
    void block() {
        expectHeldClipsAlive("before a block");
        engine.process(host.cleared(blockSize));
        allApplied();
    }

    void tick() {
        for (const auto& clock : clocks)
            clock->tick();
    }

    // The host prepares (no block runs): pending commands are applied first.
    void prepare(float rate, std::size_t size) {
        expectHeldClipsAlive("before a prepare");
        engine.prepare(rate, size, defaultDspFactory());
        blockSize = size;
        host = ::tk::qel::test::HostBlock(2, size);
        allApplied();
    }

    // The host releases the engine (no block runs).
    void release() {
        engine.applyPendingCommands();
        allApplied();
    }

    void fillCommandRing() {
        const auto command = AudioCommand::setting(AudioCommand::Type::MasterGain, 1.0f);
        while (engine.getCommandQueue().tryPush(command)) {
        }
    }

    std::size_t anyGesture() {
        return std::uniform_int_distribution<std::size_t>(0, kGestures - 1)(random);
    }

    // Whether a player may hold a clip it has been told to replace.
    bool anyClipReplacedUnapplied() const {
        for (std::size_t key = 0; key < kGestures; ++key) {
            const std::size_t lasts = (lastMain[key] ? 1u : 0u) + (lastSend[key] ? 1u : 0u);
            if (mayHold[key].size() > lasts)
                return true;
        }
        return false;
    }

    std::size_t alive() const {
        std::size_t count = 0;
        for (const WeakClip& clip : everyClip)
            count += clip.expired() ? 0 : 1;
        return count;
    }

    // Declared in the plug-in's order: the engine outlives the retirement,
    // which outlives the bindings (destroyed first, in the destructor).
    MixerEngine engine;
    std::mt19937 random;
    std::vector<std::shared_ptr<FakeClock::State>> clocks;
    std::unique_ptr<core::ClipRetirement> retirement;
    core::GestureRenderStates renderStates;
    std::array<std::unique_ptr<core::Gesture>, kGestures> gestures;
    std::array<std::unique_ptr<WatchedPlayer>, kGestures> players;
    std::array<std::unique_ptr<core::ISynchronizer>, kGestures> bindings;

    std::vector<WeakClip> everyClip;
    std::unordered_map<const core::AudioClip*, WeakClip> byAddress;
    std::array<std::optional<WeakClip>, kGestures> lastMain;
    std::array<std::optional<WeakClip>, kGestures> lastSend;
    std::array<std::vector<WeakClip>, kGestures> mayHold;
    std::size_t blockSize = 512;
    ::tk::qel::test::HostBlock host{2, 512};
    std::ostringstream steps;
    int pausesWithReplacedClips = 0;
};

// Far more ticks than the 30 (480 ms) after which clips were once freed while
// the host sent no block.
constexpr int kShortestPause = 40;
constexpr int kLongestPause = 400;

TEST_F(ClipHandOverTest, AHostThatPausesForAnyTimeNeverReadsAFreedClipAndLeaksNone) {
    constexpr std::array<std::size_t, 4> kBlockSizes{256, 512, 1024, 2048};
    constexpr std::array<float, 2> kRates{44100.0f, 48000.0f};
    for (int round = 0; round < 250; ++round) {
        // The host runs: renders finish, keys play, the ring fills at times.
        const int running = std::uniform_int_distribution<int>(1, 6)(random);
        for (int step = 0; step < running; ++step) {
            const int kind = std::uniform_int_distribution<int>(0, 9)(random);
            steps << kind << ' ';
            if (kind < 4)
                renderFinishes(anyGesture());
            else if (kind < 6)
                engine.getPlayer(anyGesture()).play();
            else if (kind == 6)
                fillCommandRing();
            block();
            tick();
        }
        ASSERT_LE(alive(), 5 * kGestures) << "retired clips pile up; steps: " << steps.str();

        // The host pauses (a buffer-size change, a device restart), at times
        // releasing the engine first, while renders keep finishing and the
        // bindings load them and retire what they replace.
        const int pause = std::uniform_int_distribution<int>(kShortestPause, kLongestPause)(random);
        const int how = std::uniform_int_distribution<int>(0, 3)(random);
        steps << "| " << pause << ' ' << how << ' ';
        if (how == 0)
            release();
        for (int t = 0; t < pause; ++t) {
            if (std::uniform_int_distribution<int>(0, 19)(random) == 0)
                renderFinishes(anyGesture());
            if (std::uniform_int_distribution<int>(0, 99)(random) == 0)
                fillCommandRing();
            tick();
        }
        expectHeldClipsAlive("after a pause");
        pausesWithReplacedClips += anyClipReplacedUnapplied() ? 1 : 0;
        if (how == 1)
            release();

        // It resumes, at times prepared for another block size first.
        if (how >= 2) {
            prepare(kRates[std::uniform_int_distribution<std::size_t>(0, 1)(random)],
                    kBlockSizes[std::uniform_int_distribution<std::size_t>(0, 3)(random)]);
        }
        for (int t = 0; t < 3; ++t)
            tick();
        block();
        tick();
        if (HasFatalFailure())
            return;
    }

    int refused = 0;
    for (const auto& player : players)
        refused += player->refused;
    EXPECT_GT(refused, 0) << "the full-ring path never ran; steps: " << steps.str();
    EXPECT_GT(pausesWithReplacedClips, 50) << "steps: " << steps.str();

    // Every clip is freed once the engine has applied what replaced it:
    // unbound, the gestures keep only their current clips.
    block();
    for (auto& binding : bindings)
        binding.reset();
    release();
    tick();
    std::size_t current = 0;
    for (const auto& gesture : gestures)
        current += (gesture->getBinauralCache() ? 1 : 0) + (gesture->getAudioCache() ? 1 : 0);
    EXPECT_EQ(alive(), current) << "steps: " << steps.str();
}

// While the host sends no block, a replaced clip waits however long the
// pause; a release or a prepare (no block runs during either) applies the
// replacing load, and the next tick frees the clip.
TEST_F(ClipHandOverTest, AReleaseOrAPrepareLetsAPausedHostsReplacedClipsGo) {
    for (const bool viaPrepare : {false, true}) {
        renderFinishes(0);
        block();
        tick();
        const WeakClip replaced = gestures[0]->getBinauralCache();
        renderFinishes(0); // the binding loads the new clip at once: the player is silent
        for (int t = 0; t < 2000; ++t)
            tick();
        EXPECT_FALSE(replaced.expired()) << viaPrepare;
        if (viaPrepare)
            prepare(48000.0f, 1024);
        else
            release();
        EXPECT_FALSE(replaced.expired()) << "freed at the tick, on the message thread";
        tick();
        EXPECT_TRUE(replaced.expired()) << viaPrepare;
    }
}

} // namespace
} // namespace tk::qel::audio
