// Every kept input of the fuzz targets (corpus/<target>/: the inputs that
// found faults and a small seed corpus), run through the same entry
// functions the libFuzzer programs call. A failed oracle aborts the test.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "fuzz/FuzzSandbox.h"
#include "fuzz/FuzzTargets.h"

namespace tk::qel::fuzz {
namespace {

using Target = int (*)(const std::uint8_t*, std::size_t);

void run(Target target, const std::string& input) {
    target(reinterpret_cast<const std::uint8_t*>(input.data()), input.size());
}

// Runs every file of the target's corpus folder in name order; the count.
std::size_t runCorpus(const char* folder, Target target) {
    const std::filesystem::path corpus = std::filesystem::path(QEL_FUZZ_CORPUS) / folder;
    std::vector<std::filesystem::path> inputs;
    for (const auto& entry : std::filesystem::directory_iterator(corpus))
        if (entry.is_regular_file())
            inputs.push_back(entry.path());
    std::sort(inputs.begin(), inputs.end());
    for (const auto& input : inputs) {
        SCOPED_TRACE(input.filename().string());
        run(target, fileBytes(input));
    }
    return inputs.size();
}

// The targets share one process and its sandbox, in any order: each keeps
// what the others left in the room store.
TEST(FuzzCorpus, RoomJsonInputs) {
    EXPECT_GT(runCorpus("room_json", roomJson), 0u);
    // 50,000 nested arrays (100 KB): overflowed the stack of the framework's
    // parser and killed the host.
    run(roomJson, std::string(50000, '[') + std::string(50000, ']'));
    run(roomJson, "{\"gestures\": " + std::string(50000, '['));
}

TEST(FuzzCorpus, SoundFileInputsOfEveryFormat) {
    EXPECT_GT(runCorpus("sound_file_wav", soundFileWav), 0u);
    EXPECT_GT(runCorpus("sound_file_aiff", soundFileAiff), 0u);
    EXPECT_GT(runCorpus("sound_file_flac", soundFileFlac), 0u);
    EXPECT_GT(runCorpus("sound_file_ogg", soundFileOgg), 0u);
}

TEST(FuzzCorpusStateBlob, EveryInputIsHandled) {
    EXPECT_GT(runCorpus("state_blob", stateBlob), 0u);
}

TEST(FuzzCorpusRoomFolderNames, EveryInputIsHandled) {
    EXPECT_GT(runCorpus("room_folder_names", roomFolderNames), 0u);
}

TEST(FuzzCorpusDroppedFiles, EveryInputIsHandled) {
    EXPECT_GT(runCorpus("drop_import_trim", dropImportTrim), 0u);
}

} // namespace
} // namespace tk::qel::fuzz
