// The pack of published responses the embedded tables are generated from:
// complete, equal to the published files wherever those are at hand, and
// refused when damaged.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "resources/HrirSource.h"
#include "support/dsp/ScratchFolder.h"
#include "support/dsp/ThrownMessage.h"
#include "tools/hrtf_tables/HrirFolder.h"
#include "tools/hrtf_tables/HrirPack.h"

namespace tk::dsp {
namespace {

using Bytes = std::vector<unsigned char>;
using tools::HrirPack;
using tools::HrirPackEntry;

// Whole tenths of a degree, the unit of the pack entries, so the two can be compared exactly:
// "103,3" is 1033.
struct SpelledDirection {
    int azimuthTenths = 0;
    int elevationTenths = 0;
};

// Reads "<digits>,<digit>" at `at` as tenths and moves past it.
std::optional<int> readTenths(const std::string& text, std::size_t& at) {
    // Takes at most four digits, which keeps the value far from overflow; a fifth digit then fails
    // the test for the comma.
    int whole = 0;
    const std::size_t start = at;
    while (at < text.size() && text[at] >= '0' && text[at] <= '9' && at - start < 4)
        whole = whole * 10 + (text[at++] - '0');
    // The length test comes before the two characters are read, so a name that ends early is
    // refused without reading past it. On failure `at` may already have moved over the digits, so
    // a caller has to give up rather than try again from there.
    if (at == start || at + 1 >= text.size() || text[at] != ',' || text[at + 1] < '0' ||
        text[at + 1] > '9')
        return std::nullopt;
    const int tenth = text[at + 1] - '0';
    at += 2;
    // For "103,3" this is 103 * 10 + 3 = 1033.
    return whole * 10 + tenth;
}

// The direction as a file name spells it, "azi_<a>,<t>_ele_[-]<e>,<t>.wav",
// read apart from the packer's own parser; nothing for any other name.
std::optional<SpelledDirection> spelledDirection(const std::string& name) {
    // Moves `at` forward only on a match. Since `at` passes only over characters that were found,
    // it stays within the name, as compare() requires; at the very end the literal simply does not
    // match.
    const auto expect = [&name](std::size_t& at, const std::string& literal) {
        if (name.compare(at, literal.size(), literal) != 0)
            return false;
        at += literal.size();
        return true;
    };
    std::size_t at = 0;
    if (!expect(at, "azi_"))
        return std::nullopt;
    const std::optional<int> azimuth = readTenths(name, at);
    if (!azimuth || !expect(at, "_ele_"))
        return std::nullopt;
    // The sign is taken here because readTenths accepts digits only. It is applied to the finished
    // number, so "-17,5" gives -175, and "-0,5" would keep its sign and give -5.
    const bool below = at < name.size() && name[at] == '-';
    at += below ? 1 : 0;
    const std::optional<int> elevation = readTenths(name, at);
    // Requiring the end of the name refuses text after the extension, such as
    // "azi_0,0_ele_0,0.wav.bak".
    if (!elevation || !expect(at, ".wav") || at != name.size())
        return std::nullopt;
    return SpelledDirection{*azimuth, below ? -*elevation : *elevation};
}

// Read on the first call and then shared by the tests of the process. If reading throws, the
// static stays uninitialised and the next call tries again.
const HrirPack& shippedPack() {
    static const HrirPack pack = tools::readHrirPack(resources::hrirPackFile);
    return pack;
}

bool publishedFolderPresent() {
    return std::filesystem::is_directory(resources::hrirPublishedFolder);
}

std::string noPublishedFolder() {
    return std::string("The published SADIE II WAV folder is not at ") +
           resources::hrirPublishedFolder +
           "; the pack is compared with it only where it is present (configure with "
           "-DQEL_HRIR_DIR=<folder> to name a copy)";
}

TEST(HrirPack, HoldsTheWholePublishedSet) {
    const HrirPack& pack = shippedPack();
    // 22 * 400 + 400 + 1 = 9201.
    ASSERT_EQ(pack.entries.size(), 9201u);
    EXPECT_EQ(pack.wavHeader.size(), 44u);
    // 22 rings of 400 azimuths, 400 files at the upper pole, one at the lower.
    std::map<int, std::size_t> perElevation;
    for (const HrirPackEntry& e : pack.entries)
        ++perElevation[e.elevationTenths];
    // The 22 rings and the two poles.
    EXPECT_EQ(perElevation.size(), 24u);
    // Keys are tenths of a degree, so -900 is the lower pole with its single file.
    for (const auto& [elevation, count] : perElevation)
        EXPECT_EQ(count, elevation == -900 ? 1u : 400u) << elevation;
}

TEST(HrirPack, MatchesThePublishedFilesSampleForSample) {
    if (!publishedFolderPresent())
        GTEST_SKIP() << noPublishedFolder();
    const HrirPack& pack = shippedPack();
    // Names only, gathered first so that each pack entry can be looked up without depending on the
    // directory's order.
    std::set<std::string> published;
    for (const auto& entry : std::filesystem::directory_iterator(resources::hrirPublishedFolder))
        if (entry.path().extension() == ".wav")
            published.insert(entry.path().filename().string());
    EXPECT_EQ(published.size(), pack.entries.size());

    std::size_t matched = 0;
    for (const HrirPackEntry& e : pack.entries) {
        // Stops here with the name, before the file is opened.
        ASSERT_EQ(published.count(e.name), 1u) << e.name << " is not a published file";
        // The direction comes from this file's own parser, so a parsing mistake in the packer
        // cannot confirm itself.
        const std::optional<SpelledDirection> spelled = spelledDirection(e.name);
        ASSERT_TRUE(spelled.has_value()) << e.name;
        EXPECT_EQ(e.azimuthTenths, spelled->azimuthTenths) << e.name;
        EXPECT_EQ(e.elevationTenths, spelled->elevationTenths) << e.name;

        const Bytes file =
            tools::readBinaryFile(std::filesystem::path(resources::hrirPublishedFolder) / e.name);
        // Covers the reads below: the last sample byte is at 44 + 4 * 255 + 2 + 1 = 1067.
        ASSERT_EQ(file.size(), 44u + 1024u) << e.name;
        ASSERT_TRUE(std::equal(pack.wavHeader.begin(), pack.wavHeader.end(), file.begin()))
            << e.name;
        for (std::size_t frame = 0; frame < 256; ++frame) {
            for (std::size_t ear = 0; ear < 2; ++ear) {
                // Frames are 4 bytes, left before right: frame 1 of the right ear is at 44 + 4 + 2
                // = 50.
                const std::size_t at = 44 + 4 * frame + 2 * ear;
                // The bytes are promoted to int and joined low byte first. The cast then brings
                // back the sign: 00 80 gives 32768, which becomes -32768.
                const auto sample = static_cast<std::int16_t>(file[at] | file[at + 1] << 8);
                ASSERT_EQ((ear == 0 ? e.left() : e.right())[frame], sample)
                    << e.name << " frame " << frame << " ear " << ear;
            }
        }
        ++matched;
    }
    EXPECT_EQ(matched, published.size());
}

// The packer, run on the published folder with the published checksums, writes
// what the project ships: the shipped pack can be made again from the source.
TEST(HrirPack, IsWhatTheToolPacksFromThePublishedFolder) {
    if (!publishedFolderPresent())
        GTEST_SKIP() << noPublishedFolder();
    // The list can be absent while the folder is there; that skips the test too, since the packer
    // needs both.
    if (!std::filesystem::is_regular_file(resources::hrirPublishedChecksums))
        GTEST_SKIP() << "No published checksum list at " << resources::hrirPublishedChecksums;
    const HrirPack packed = tools::packPublishedFolder(resources::hrirPublishedFolder,
                                                       resources::hrirPublishedChecksums);
    const HrirPack& pack = shippedPack();
    // Needed before the loop, which uses one index for both packs.
    ASSERT_EQ(packed.entries.size(), pack.entries.size());
    EXPECT_EQ(packed.wavHeader, pack.wavHeader);
    // Compared position by position, so a change in the packer's entry order fails as well as a
    // change in the samples.
    for (std::size_t i = 0; i < pack.entries.size(); ++i) {
        ASSERT_EQ(packed.entries[i].name, pack.entries[i].name);
        ASSERT_EQ(packed.entries[i].samples, pack.entries[i].samples) << pack.entries[i].name;
    }
}

TEST(HrirPack, RefusesADamagedPack) {
    const Bytes good = tools::readBinaryFile(resources::hrirPackFile);
    // Makes sure that the fixed offsets the cases change, 0 and 8, and the middle byte lie inside
    // the file.
    ASSERT_GT(good.size(), 1000u);
    struct Damage {
        const char* what;
        std::function<void(Bytes&)> apply;
        const char* message;
    };
    // The expected texts tell the checks apart: a missing last byte is reported as a wrong size,
    // while the two changes that keep the file's length are reported as damage.
    const std::vector<Damage> cases = {
        {"another magic", [](Bytes& b) { b[0] = 'X'; }, "Not an HRIR pack"},
        {"cut short", [](Bytes& b) { b.pop_back(); }, "HRIR pack has the wrong size"},
        {"a flipped bit in the samples", [](Bytes& b) { b[b.size() / 2] ^= 0x10; },
         "HRIR pack is damaged"},
        {"a shorter body than announced", [](Bytes& b) { b[8] ^= 1; }, "HRIR pack is damaged"},
    };
    for (const Damage& c : cases) {
        SCOPED_TRACE(c.what);
        test::ScratchFolder scratch;
        // Each case spoils its own copy, so the changes do not add up.
        Bytes bytes = good;
        c.apply(bytes);
        const auto file = scratch.path() / "damaged.pack";
        // The temporary stream closes at the end of this statement, so the bytes are on disk
        // before the pack is read back.
        std::ofstream(file, std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()),
                   static_cast<std::streamsize>(bytes.size()));
        EXPECT_THAT(test::thrownMessage<std::runtime_error>([&] { tools::readHrirPack(file); }),
                    ::testing::HasSubstr(c.message));
    }
}

} // namespace
} // namespace tk::dsp
