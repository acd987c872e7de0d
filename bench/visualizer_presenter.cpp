// One 16 ms tick of the observe view's presenter with every key sounding:
// 128 gestures on the sample paths in a 12 m room, each reading its position,
// path, channel positions and levels (a 30 ms level window of a shared 2 s
// stereo dry clip) and handing a changed list to the view. The tick runs on
// the message thread, so it must stay far below 16 ms.
#include <benchmark/benchmark.h>

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "core/engine/IKeyedSamplePlayers.h"
#include "core/engine/ISamplePlayer.h"
#include "core/factory/IModelFactory.h"
#include "core/model/gesture/Gesture.h"
#include "core/model/room/Room.h"
#include "core/model/sound/AudioClip.h"
#include "core/platform/IClock.h"
#include "core/presenters/observe/GestureTrajectoryVisualizerPresenter.h"
#include "core/presenters/observe/ITrajectoryVisualizer.h"
#include "core/storage/IJsonSerializer.h"
#include "core/storage/SampleGestures.h"

namespace {

using namespace tk::qel::core;

constexpr int keyCount = 128;

// Satisfies the room's constructor without any real JSON work: writing gives an empty string and
// parsing gives no value.
class NoJson final : public IJsonSerializer {
public:
    std::string serialize(const JsonValue&) const override { return {}; }
    std::optional<JsonValue> parse(const std::string&) const override { return std::nullopt; }
};

// Drops its listeners, so no tick can come from the clock; the benchmark loop calls the
// presenter's tick() itself.
class IdleClock final : public IClock {
public:
    void addListener(Listener*) override {}
    void removeListener(Listener*) override {}
    void wake() override {}
};

// Reports that it is playing whatever is called on it, as play and stop do nothing. Its position
// moves only when the benchmark loop writes the public field.
class SoundingPlayer final : public ISamplePlayer {
public:
    void loadSample(const AudioClip*) override {}
    void loadSendSample(const AudioClip*) override {}
    void play() override {}
    void play(std::size_t) override {}
    void toggle() override {}
    void stop() override {}
    void stop(std::size_t) override {}
    bool isPlaying() const override { return true; }
    float getNormalizedPosition() const override { return position; }
    float position = 0.0f;
};

class Players final : public IKeyedSamplePlayers {
public:
    // The key is used directly as the index, with no bounds check, so it must lie in 0 to 127. The
    // benchmark gives its gestures exactly those keys.
    ISamplePlayer& playerForKey(int key) override { return players[static_cast<std::size_t>(key)]; }
    std::array<SoundingPlayer, keyCount> players;
};

// Keeps only the size of the list it is handed, so the view adds almost nothing to the measured
// tick.
class Scene final : public ITrajectoryVisualizer {
public:
    void setGestures(const std::vector<VisualizedGesture>& gestures) override {
        count = gestures.size();
    }
    std::size_t count = 0;
};

void BM_VisualizerTickWith128SoundingStereoGestures(benchmark::State& state) {
    Room room(std::make_unique<NoJson>());
    room.getWidthValue().set(12.0f);
    room.getHeightValue().set(12.0f);
    room.getDepthValue().set(12.0f);
    room.addSample({"stereo.wav", 48000.0f, "stereo.wav", 2});
    // 96000 frames at 48 kHz make the 2 s clip.
    std::vector<float> left(96000);
    std::vector<float> right(96000);
    for (std::size_t i = 0; i < left.size(); ++i) {
        // A ramp from -0.5 to just under 0.5 that repeats every 480 frames, or 10 ms, so a 30 ms
        // window spans three full periods. The right channel is the same ramp at half the height,
        // which gives the two channels different levels.
        left[i] = static_cast<float>(i % 480) / 480.0f - 0.5f;
        right[i] = 0.5f * left[i];
    }
    const auto clip = makeSharedAudioClip(AudioClip({left, right}, 48000.0));
    const auto samples = makeSampleGestures();
    for (int key = 0; key < keyCount; ++key) {
        room.addGesture("Gesture " + std::to_string(key), key);
        // Gestures are fetched by index, not by key. The two agree here because the keys are added
        // in rising order from 0 to a room that starts without gestures.
        Gesture& gesture = room.getGesture(static_cast<std::size_t>(key));
        const SampleGesture& sample = samples[static_cast<std::size_t>(key) % samples.size()];
        gesture.getTrajectoryValue().set(sample.trajectory);
        gesture.getMotionValue().set(sample.motion);
        gesture.getStereoWidthValue().set({{0.0f, 60.0f}, {1.0f, 120.0f}});
        gesture.getSoundfileValue().set("stereo.wav");
        // All gestures are given the same shared clip, so the samples are not built 128 times.
        gesture.setAudioCache(clip);
    }
    Players players;
    auto sceneView = std::make_unique<Scene>();
    // Taken before the pointer is moved away. The move hands over ownership but leaves the object
    // where it is, so the reference holds as long as the presenter keeps its view.
    const Scene& scene = *sceneView;
    GestureTrajectoryVisualizerPresenter presenter(
        std::move(sceneView), std::make_unique<IdleClock>(), room, players, modelFactory());

    float position = 0.0f;
    for (auto _ : state) {
        // A step of 0.008 of 2 s is 16 ms. The position climbs to about 0.992, which is no longer
        // below 0.99, so the next pass starts again at 0 and the value never reaches 1.
        position = position < 0.99f ? position + 0.008f : 0.0f; // one 16 ms step of a 2 s sound
        // Every player moves before the tick, so the presenter finds new positions each time and
        // cannot settle on an unchanged list. These 128 writes are part of the measured time.
        for (SoundingPlayer& player : players.players)
            player.position = position;
        presenter.tick();
        benchmark::DoNotOptimize(scene.count);
    }
    // Counts gestures, not ticks: each pass adds 128 items.
    state.SetItemsProcessed(state.iterations() * keyCount);
}
BENCHMARK(BM_VisualizerTickWith128SoundingStereoGestures)->Unit(benchmark::kMicrosecond);

} // namespace
