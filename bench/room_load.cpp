// Loading a room of 128 gestures whose renders are all stored: the room
// loader reads room.json and the 128 dry files, the render synchronizers find
// and decode the 128 stored renders (no render job), and the player bindings
// push every clip and mixer value to the engine's command ring, which no
// audio thread drains meanwhile (the worst case: a host that is not
// processing). Real platform adapters on a temporary folder (page-cached
// after the first pass); each iteration builds a fresh instance outside the
// timing, as the plug-in processor does.
//
// Counters: pushed = commands the load pushes (counted once, untimed, with a
// thread draining the ring as the audio thread would); capacity = the ring's
// size; waiting = commands in the undrained ring after the timed load (equal
// to the capacity when pushes were refused: a refused clip load is retried on
// a later tick, any other refused command is lost); jobs = render jobs
// submitted (0 when every stored render was found); all_clips = 1 when every
// gesture ended with its dry and binaural clips.
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "audio/CommandRings.h"
#include "core/engine/IBinauralRenderer.h"
#include "core/factory/Factory.h"
#include "core/factory/IStorageFactory.h"
#include "core/factory/ISynchronizerFactory.h"
#include "core/model/app/AppState.h"
#include "core/model/gesture/Gesture.h"
#include "core/model/room/Room.h"
#include "core/model/sound/AudioClip.h"
#include "core/platform/IBackgroundWork.h"
#include "core/platform/IClock.h"
#include "core/platform/IWorkerThread.h"
#include "core/rendering/BinauralRenderQueue.h"
#include "core/rendering/GestureRenderStates.h"
#include "core/storage/FileNameGenerator.h"
#include "core/storage/IRoomLoader.h"
#include "core/storage/Uuid.h"
#include "core/values/ISynchronizer.h"
#include "plugin/engine/EngineSettingSender.h"
#include "plugin/engine/MasterGainAdapter.h"
#include "plugin/engine/OutputMuteAdapter.h"
#include "plugin/engine/ReverbAcousticsAdapter.h"
#include "plugin/engine/ReverbDimensionsAdapter.h"
#include "plugin/engine/SamplePlayerMixer.h"
#include "plugin/platform/soundfiles/AudioDecoderAdapter.h"
#include "plugin/platform/soundfiles/AudioEncoderAdapter.h"
#include "plugin/platform/soundfiles/WavFileWriting.h"
#include "plugin/platform/storage/AppDataDirectoryAdapter.h"
#include "plugin/platform/storage/JsonSerializerAdapter.h"
#include "plugin/platform/storage/RoomLockAdapter.h"

namespace {

using namespace tk::qel;

constexpr int kGestures = 128;
constexpr std::size_t kDryFrames = 48000; // one second at the engine rate

// A clock that never ticks: nothing is retried during the measured load.
class StillClock : public core::IClock {
public:
    void addListener(Listener*) override {}
    void removeListener(Listener*) override {}
    void wake() override {}
};

// No job is expected; one that is submitted waits forever.
class IdleWorker : public core::IWorkerThread {
public:
    void run(std::function<void()>) override {}
    bool isBusy() const override { return false; }
    void stop() override {}
};

// Runs each work and its done at once, within the post: the measured load
// includes reading the stored renders, wherever the plug-in runs that.
class InlineWork : public core::IBackgroundWork {
public:
    void post(std::function<void()> work, std::function<void()> done) override {
        work();
        done();
    }
    void stopAll() override {}
};

class NoRenderer : public core::IBinauralRenderer {
public:
    std::optional<core::AudioClip> render(const core::AudioClip&,
                                          const std::vector<core::SphericalPosition>&, float, float,
                                          float, float, const core::RenderOptionsData&,
                                          core::IRenderObserver&) override {
        return std::nullopt;
    }
};

// Takes every waiting command out of the ring; the number taken.
std::size_t drain(audio::AudioCommandQueue& ring) {
    std::size_t count = 0;
    audio::AudioCommand command;
    while (ring.tryPop(command))
        ++count;
    return count;
}

// A room folder of 128 gestures on keys 0..127 with their dry files and
// renders stored under their names, in a temporary application-data folder.
struct StoredRooms {
    StoredRooms() {
        char pattern[] = "/tmp/qel-room-load-XXXXXX";
        root = mkdtemp(pattern);
        setenv("XDG_DATA_HOME", root.c_str(), 1);
        roomA = writeRoom();
        roomB = writeRoom();
    }
    ~StoredRooms() { std::filesystem::remove_all(root); }

    std::string writeRoom() {
        const std::string uuid = core::generateUuid();
        AppDataDirectoryAdapter directory;
        directory.createSubdirectory(uuid);
        core::Room room(std::make_unique<JsonSerializerAdapter>());
        room.getNameValue().set("Bench");
        const core::FileNameGenerator names;
        std::vector<float> dry(kDryFrames);
        for (std::size_t i = 0; i < dry.size(); ++i)
            dry[i] = 0.25f * static_cast<float>((i % 97) - 48) / 48.0f;
        const core::AudioClip dryClip({dry}, 48000.0);
        const std::size_t renderFrames = kDryFrames + 68 * 256;
        const core::AudioClip render(
            {std::vector<float>(renderFrames, 0.1f), std::vector<float>(renderFrames, -0.1f)},
            48000.0);
        for (int key = 0; key < kGestures; ++key) {
            const std::string sound = "sound-" + std::to_string(key) + ".wav";
            room.addSample({sound, 48000.0f, sound, 1});
            room.addGesture("gesture " + std::to_string(key), key);
            core::Gesture& gesture = room.getGesture(static_cast<std::size_t>(key));
            gesture.getSoundfileValue().set(sound);
            gesture.getMixer().getGainValue().set(-3.0f);
            const core::Segment& segment = gesture.getSegment();
            writeWavFile(
                dryClip,
                directory.getDryFilePath(
                    uuid, names.makeDryFileName(sound, key, segment.getTrimStartValue().get(),
                                                segment.getTrimEndValue().get(),
                                                segment.getFadeInValue().get(),
                                                segment.getFadeOutValue().get())),
                32);
            writeWavFile(render,
                         directory.getBinauralizedFilePath(
                             uuid, names.makeBinauralizedFileName(gesture, room)),
                         32);
        }
        directory.writeFile(uuid, "room.json", room.toJson());
        return uuid;
    }

    std::string root;
    std::string roomA;
    std::string roomB;
};

StoredRooms& storedRooms() {
    static StoredRooms rooms;
    return rooms;
}

// The long-lived objects of one plug-in instance, built in the processor's
// order.
struct Instance {
    Instance()
        : room(std::make_unique<JsonSerializerAdapter>())
        , queue(std::make_unique<StillClock>(), std::make_unique<IdleWorker>(),
                std::make_unique<NoRenderer>(), states)
        , mixer(states, [] { return std::make_unique<StillClock>(); })
        , settings(mixer.getEngine().getCommandQueue(), std::make_unique<StillClock>())
        , dimensions(settings)
        , acoustics(settings)
        , masterGain(settings)
        , mute(settings) {
        const core::ISynchronizerFactory& factory = core::synchronizerFactory();
        loader = core::storageFactory().createRoomLoader(
            std::make_unique<AppDataDirectoryAdapter>(), std::make_unique<AudioDecoderAdapter>(),
            room, appState.getRoomInUseValue());
        synchronizers.push_back(
            factory.createRoomClaimSynchronizer(std::make_unique<RoomLockAdapter>(),
                                                room.getUuidValue(), appState.getRoomInUseValue()));
        synchronizers.push_back(factory.createReverbDimensionsSynchronizer(
            room.getWidthValue(), room.getHeightValue(), room.getDepthValue(), dimensions));
        synchronizers.push_back(factory.createReverbAcousticsSynchronizer(
            room.getAbsorptionValue(), room.getHFDampingValue(), room.getScatteringValue(),
            room.getRT60Value(), acoustics));
        synchronizers.push_back(
            factory.createMasterGainSynchronizer(room.getMasterGainValue(), masterGain));
        synchronizers.push_back(
            factory.createRoomInUseMuteSynchronizer(appState.getRoomInUseValue(), mute));
        synchronizers.push_back(factory.createGesturePoolSynchronizer(room, mixer));
        synchronizers.push_back(factory.createRoomBinauralizeSynchronizer(
            std::make_unique<core::Factory>(), std::make_unique<AppDataDirectoryAdapter>(),
            std::make_unique<AudioDecoderAdapter>(), std::make_unique<AudioEncoderAdapter>(), queue,
            reads, room, appState.getRoomInUseValue(), states, appState.getRenderFaultValue(),
            std::make_unique<StillClock>()));
    }
    ~Instance() {
        while (!synchronizers.empty())
            synchronizers.pop_back();
    }

    audio::AudioCommandQueue& ring() { return mixer.getEngine().getCommandQueue(); }

    core::AppState appState{core::valueFactory()};
    core::Room room;
    core::GestureRenderStates states;
    InlineWork reads;
    core::BinauralRenderQueue queue;
    SamplePlayerMixer mixer;
    EngineSettingSender settings;
    ReverbDimensionsAdapter dimensions;
    ReverbAcousticsAdapter acoustics;
    MasterGainAdapter masterGain;
    OutputMuteAdapter mute;
    std::unique_ptr<core::IRoomLoader> loader;
    std::vector<std::unique_ptr<core::ISynchronizer>> synchronizers;
};

// The commands a load pushes, counted by a thread that drains the ring while
// the load runs, so that none is refused. `prepare` brings the instance to
// the state before the load.
template <typename Prepare>
std::size_t countPushes(const std::string& uuid, Prepare prepare) {
    auto instance = std::make_unique<Instance>();
    prepare(*instance);
    drain(instance->ring());
    std::atomic<bool> loading{true};
    std::atomic<std::size_t> counted{0};
    std::thread drainer([&] {
        while (loading.load(std::memory_order_acquire))
            counted.fetch_add(drain(instance->ring()), std::memory_order_relaxed);
    });
    instance->loader->load(uuid);
    loading.store(false, std::memory_order_release);
    drainer.join();
    return counted.load() + drain(instance->ring());
}

void report(benchmark::State& state, std::size_t pushed, std::size_t waiting, std::size_t jobs,
            bool loaded) {
    state.counters["pushed"] = static_cast<double>(pushed);
    state.counters["capacity"] = static_cast<double>(audio::AudioCommandQueue::kCapacity);
    state.counters["waiting"] = static_cast<double>(waiting);
    state.counters["jobs"] = static_cast<double>(jobs);
    state.counters["all_clips"] = loaded ? 1.0 : 0.0;
}

bool everyGestureHasItsClips(const core::Room& room) {
    if (room.getNumGesture() != kGestures)
        return false;
    for (const auto& gesture : room.getGestures()) {
        if (!gesture->getAudioCache() || !gesture->getBinauralCache())
            return false;
    }
    return true;
}

// Times loader->load(uuid) on fresh instances that `prepare` brings to the
// state before the load, and reports the counters.
template <typename Prepare>
void measureLoad(benchmark::State& state, const std::string& uuid, Prepare prepare) {
    const std::size_t pushed = countPushes(uuid, prepare);
    std::size_t waiting = 0;
    std::size_t jobs = 0;
    bool loaded = true;
    for (auto _ : state) {
        state.PauseTiming();
        auto instance = std::make_unique<Instance>();
        prepare(*instance);
        drain(instance->ring());
        state.ResumeTiming();

        instance->loader->load(uuid);

        state.PauseTiming();
        waiting = drain(instance->ring());
        jobs = instance->queue.getWaitingItems().size();
        loaded = loaded && everyGestureHasItsClips(instance->room);
        instance.reset();
        state.ResumeTiming();
    }
    report(state, pushed, waiting, jobs, loaded);
    state.SetItemsProcessed(state.iterations() * kGestures);
}

void BM_LoadRoomOf128CachedGestures(benchmark::State& state) {
    measureLoad(state, storedRooms().roomA, [](Instance&) {});
}
BENCHMARK(BM_LoadRoomOf128CachedGestures)->Unit(benchmark::kMillisecond)->Iterations(8);

// Leaving a loaded room for another of the same size: every binding of the
// old room stops and unloads its player before the new room's bindings load
// theirs, all into the undrained ring.
void BM_SwitchBetweenTwoRoomsOf128CachedGestures(benchmark::State& state) {
    StoredRooms& rooms = storedRooms();
    measureLoad(state, rooms.roomB,
                [&rooms](Instance& instance) { instance.loader->load(rooms.roomA); });
}
BENCHMARK(BM_SwitchBetweenTwoRoomsOf128CachedGestures)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(8);

} // namespace
