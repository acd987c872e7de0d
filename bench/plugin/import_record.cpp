// What a room's opening spends on the record of unsaved imports left in its
// folder, on the real file system, the whole opening timed (the loader with
// no sounds to read):
// - a record at its bound (kMaxImportRecordEntries entries) naming files that
//   are gone, as a long run of imports whose files a save already removed;
// - the same naming files that are there, every one removed by the opening
//   (the files are made again between the timed openings);
// - a hand-made record of 100 MB, beyond the bound, removed unread.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <string>

#include "ScratchRoomStore.h"
#include "core/factory/IStorageFactory.h"
#include "core/model/room/Room.h"
#include "core/storage/IRoomLoader.h"
#include "core/storage/ImportRecord.h"
#include "core/storage/Uuid.h"
#include "core/values/Value.h"
#include "plugin/platform/soundfiles/AudioDecoderAdapter.h"
#include "plugin/platform/storage/AppDataDirectoryAdapter.h"
#include "plugin/platform/storage/JsonSerializerAdapter.h"

namespace {

using namespace tk::qel;

// An empty room in the scratch room store.
struct RecordRoom {
    RecordRoom() {
        uuid = core::generateUuid();
        AppDataDirectoryAdapter directory;
        core::Room source(std::make_unique<JsonSerializerAdapter>());
        source.getNameValue().set("Record");
        if (!directory.createSubdirectory(uuid) ||
            !directory.writeFile(uuid, "room.json", source.toJson()))
            std::abort();
        folder = std::filesystem::path(directory.getSampleFilePath(uuid, "x"))
                     .parent_path()
                     .parent_path();
        (void)directory.getDryFilePath(uuid, "x");
    }
    ~RecordRoom() { std::filesystem::remove_all(folder); }
    RecordRoom(const RecordRoom&) = delete;
    RecordRoom& operator=(const RecordRoom&) = delete;

    void open() {
        room.getUuidValue().set(std::nullopt);
        core::storageFactory()
            .createRoomLoader(std::make_unique<AppDataDirectoryAdapter>(),
                              std::make_unique<AudioDecoderAdapter>(), room, roomInUse)
            ->load(uuid);
        if (room.getUuidValue().get() != uuid)
            std::abort();
    }

    void write(const std::string& path, const std::string& text) const {
        std::ofstream(folder / path, std::ios::binary) << text;
    }

    std::string uuid;
    std::filesystem::path folder;
    core::Room room{std::make_unique<JsonSerializerAdapter>()};
    core::Value<bool> roomInUse{false};
};

std::string sampleName(std::uint32_t n) {
    return core::uuidFromRandomBits({n, 0xbe7c0000u, n * 7919u, 0x5a5a5a5au}) + ".wav";
}

std::string dryName(std::uint32_t n) {
    std::string digits = std::to_string(n);
    return std::string(16 - digits.size(), '0') + digits + ".wav";
}

// The record at its bound; with `files`, each entry's files are made too.
void writeFullRecord(const RecordRoom& room, bool files) {
    std::string record;
    for (std::uint32_t n = 0; n < core::kMaxImportRecordEntries; ++n) {
        record += sampleName(n) + "/" + dryName(n) + "\r\n";
        if (files) {
            room.write("samples/" + sampleName(n), "sound");
            room.write("dry/" + dryName(n), "sound");
        }
    }
    room.write(core::kImportRecordName, record);
}

// Argument 0: the files the record names are gone; 1: they are there, and
// every one goes.
void BM_OpenWithAFullRecord(benchmark::State& state) {
    RecordRoom room;
    for (auto _ : state) {
        state.PauseTiming();
        writeFullRecord(room, state.range(0) != 0);
        state.ResumeTiming();
        room.open();
    }
}
BENCHMARK(BM_OpenWithAFullRecord)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_OpenWithA100MegabyteRecord(benchmark::State& state) {
    RecordRoom room;
    std::string line;
    for (std::uint32_t n = 0; line.size() < 1000; ++n)
        line += sampleName(n) + "/" + dryName(n) + "\r\n";
    std::string record;
    while (record.size() < std::size_t{100} * 1024 * 1024)
        record += line;
    for (auto _ : state) {
        state.PauseTiming();
        room.write(core::kImportRecordName, record);
        state.ResumeTiming();
        room.open();
    }
}
BENCHMARK(BM_OpenWithA100MegabyteRecord)->Unit(benchmark::kMillisecond)->Iterations(5);

} // namespace

int main(int argc, char** argv) {
    return bench::runInScratchRoomStore(argc, argv, "qel-import-record");
}
