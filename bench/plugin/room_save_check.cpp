// What the saver's check for a room.json changed outside QEL costs on a
// large room: a room of 60,000 trajectory nodes (room.json about 24 MB with
// its CR LF line breaks) opened through the loader, then
// - a whole save through the saver (the room's text, the check, the write
//   with its flush to the disk and the record of what was written);
// - the check alone (room.json read back and compared with the record), the
//   part every save now adds.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "core/curves/TrajectoryNode.h"
#include "core/factory/Factory.h"
#include "core/factory/IStorageFactory.h"
#include "core/model/gesture/Gesture.h"
#include "core/model/room/Room.h"
#include "core/storage/IRoomLoader.h"
#include "core/storage/IRoomSaver.h"
#include "core/storage/Uuid.h"
#include "core/values/Value.h"
#include "plugin/platform/soundfiles/AudioDecoderAdapter.h"
#include "plugin/platform/storage/AppDataDirectoryAdapter.h"
#include "plugin/platform/storage/JsonSerializerAdapter.h"

namespace {

using namespace tk::qel;

constexpr std::size_t kNodes = 60000;

// A data folder of its own holding one room of kNodes nodes, opened into
// `room` as a session restore opens it.
struct LargeRoom {
    LargeRoom() {
        char pattern[] = "/tmp/qel-room-save-XXXXXX";
        root = ::mkdtemp(pattern);
        ::setenv("XDG_DATA_HOME", root.c_str(), 1);
        uuid = core::generateUuid();
        AppDataDirectoryAdapter directory;
        core::Room source(std::make_unique<JsonSerializerAdapter>());
        source.getNameValue().set("Dense");
        source.addGesture("g", 60);
        std::vector<core::TrajectoryNode> nodes(kNodes);
        for (std::size_t i = 0; i < kNodes; ++i)
            nodes[i].position.x = static_cast<float>(i % 100) / 100.0f;
        source.getGesture(0).getTrajectoryValue().set(nodes);
        if (!directory.createSubdirectory(uuid) ||
            !directory.writeFile(uuid, "room.json", source.toJson()))
            std::abort();
        core::storageFactory()
            .createRoomLoader(std::make_unique<AppDataDirectoryAdapter>(),
                              std::make_unique<AudioDecoderAdapter>(), room, roomInUse)
            ->load(uuid);
        if (room.getUuidValue().get() != uuid)
            std::abort();
    }
    ~LargeRoom() { std::filesystem::remove_all(root); }

    std::string root;
    std::string uuid;
    core::Room room{std::make_unique<JsonSerializerAdapter>()};
    core::Value<bool> roomInUse{false};
};

LargeRoom& largeRoom() {
    static LargeRoom room;
    return room;
}

void BM_SaveLargeRoom(benchmark::State& state) {
    LargeRoom& large = largeRoom();
    const auto saver = core::storageFactory().createRoomSaver(
        std::make_unique<AppDataDirectoryAdapter>(), large.room, large.roomInUse);
    for (auto _ : state)
        benchmark::DoNotOptimize(saver->save());
}
BENCHMARK(BM_SaveLargeRoom)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_LargeRoomOutsideChangeCheck(benchmark::State& state) {
    LargeRoom& large = largeRoom();
    AppDataDirectoryAdapter directory;
    for (auto _ : state) {
        const auto text = directory.readFile(large.uuid, "room.json");
        benchmark::DoNotOptimize(text &&
                                 directory.isRecordedFileContent(large.uuid, "room.json", *text));
    }
}
BENCHMARK(BM_LargeRoomOutsideChangeCheck)->Unit(benchmark::kMillisecond)->Iterations(20);

} // namespace

BENCHMARK_MAIN();
