// Packing a folder of published response files: every file is checked
// against the published SHA-256 list first, and the pack gives every file
// back byte for byte.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <fstream>
#include <functional>
#include <map>
#include <span>
#include <stdexcept>
#include <string>
#include <tuple>
#include <vector>

#include "support/dsp/ScratchFolder.h"
#include "support/dsp/ThrownMessage.h"
#include "tools/hrtf_tables/HrirFolder.h"
#include "tools/hrtf_tables/HrirPack.h"
#include "tools/hrtf_tables/Sha256.h"

namespace tk::dsp {
namespace {

using Bytes = std::vector<unsigned char>;
using tools::HrirPack;

// A view over the string's own storage, not a copy. A temporary argument lives until the end of
// the full expression, so passing the result straight into sha256Hex works, while keeping the span
// in a variable would leave it dangling.
std::span<const unsigned char> bytesOf(const std::string& text) {
    return {reinterpret_cast<const unsigned char*>(text.data()), text.size()};
}

TEST(Sha256, GivesThePublishedTestVectors) {
    // FIPS 180-2, appendix B; the 56-byte message pads into a second block.
    EXPECT_EQ(tools::sha256Hex(bytesOf("")),
              "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855");
    EXPECT_EQ(tools::sha256Hex(bytesOf("abc")),
              "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad");
    // 56 message bytes plus the 0x80 byte and the 8-byte length make 65, one more than a 64-byte
    // block holds.
    EXPECT_EQ(tools::sha256Hex(bytesOf("abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq")),
              "248d6a61d20638b8e5c026930c3e6039a33ce45964ff2167f6ecedd419db06c1");
    // 1000000 is exactly 15625 blocks of 64 bytes, so here the padding takes a block with no
    // message bytes in it.
    EXPECT_EQ(tools::sha256Hex(bytesOf(std::string(1000000, 'a'))),
              "cdc76e5c9914fb9281a1c7e284d73e67f1809a48a497200e046d39ccc7112cd0");
}

// Little-endian, as WAV fields are: 44100 is 0xAC44 and is stored as 44 AC. The shift binds
// tighter than the mask. Nothing checks the range, so `b` must already reach past `at + 1`.
void putU16(Bytes& b, std::size_t at, unsigned v) {
    b[at] = static_cast<unsigned char>(v & 0xff);
    b[at + 1] = static_cast<unsigned char>(v >> 8 & 0xff);
}

// Low half first, which keeps the whole word little-endian: 176400 is 0x0002B110 and is stored as
// 10 B1 02 00.
void putU32(Bytes& b, std::size_t at, std::uint32_t v) {
    putU16(b, at, v & 0xffff);
    putU16(b, at + 2, v >> 16);
}

// A canonical 44-byte-header WAV of 256 stereo 16-bit frames at 44.1 kHz,
// its samples a pattern of `seed` that reaches both extremes.
Bytes wavFile(unsigned seed) {
    // 256 frames of 2 channels of 2 bytes are the 1024 data bytes behind the header. The vector
    // starts zeroed, and the put functions write into it without growing it.
    Bytes b(44 + 1024);
    std::copy_n("RIFF", 4, b.begin());
    // The RIFF size leaves out the tag and the size field themselves: 1068 - 8 = 1060.
    putU32(b, 4, static_cast<std::uint32_t>(b.size() - 8));
    std::copy_n("WAVEfmt ", 8, b.begin() + 8);
    putU32(b, 16, 16);
    putU16(b, 20, 1);
    putU16(b, 22, 2);
    putU32(b, 24, 44100);
    // Bytes per second, from 4 bytes to a frame; the block size at offset 32 has to agree with it.
    putU32(b, 28, 44100 * 4);
    putU16(b, 32, 4);
    putU16(b, 34, 16);
    std::copy_n("data", 4, b.begin() + 36);
    putU32(b, 40, 1024);
    // Both channels are filled as one run of 512 interleaved samples. The seed shifts the pattern,
    // so files of different seeds have different content and a mix-up between them shows.
    for (std::size_t i = 0; i < 512; ++i)
        putU16(b, 44 + 2 * i, static_cast<unsigned>(i * 2654435761u + seed * 40503u) & 0xffff);
    // Written after the loop, which would otherwise overwrite them. The first frame then reads
    // -32768 on the left and 32767 on the right, the values the lossless test looks for.
    putU16(b, 44, 0x8000);
    putU16(b, 46, 0x7fff);
    return b;
}

// A folder of response files and its checksum list, each changeable before
// they are written.
struct FixtureSet {
    std::map<std::string, Bytes> files;
    // Held apart from `files` so that a test can change one side and leave the other as it was.
    std::map<std::string, std::string> listed; // name -> checksum
    std::vector<std::string> extraLines;

    // Starts as a set whose files and list agree, so a case has a single deviation: the one its
    // change makes.
    FixtureSet() {
        for (const auto& [name, seed] :
             std::map<std::string, unsigned>{{"azi_359,0_ele_0,0.wav", 1},
                                             {"azi_103,3_ele_-17,5.wav", 2},
                                             {"azi_0,0_ele_90,0.wav", 3}})
            add(name, wavFile(seed));
    }
    // Adds or replaces a file together with its checksum, so the list still agrees with it. The
    // hash is taken before the move, which leaves `bytes` without its content.
    void add(const std::string& name, Bytes bytes) {
        listed[name] = tools::sha256Hex(bytes);
        files[name] = std::move(bytes);
    }
    // Creating `folder` also creates its parents. The list's directory is not created separately,
    // so it must exist or be one of those parents, as it is for the callers here.
    void write(const std::filesystem::path& folder, const std::filesystem::path& list) const {
        std::filesystem::create_directories(folder);
        for (const auto& [name, bytes] : files)
            std::ofstream(folder / name, std::ios::binary)
                .write(reinterpret_cast<const char*>(bytes.data()),
                       static_cast<std::streamsize>(bytes.size()));
        // The stream is closed when the function returns, so the list is complete on disk before a
        // packer opens it. A line is the checksum, two spaces and the name.
        std::ofstream out(list);
        for (const auto& [name, sum] : listed)
            out << sum << "  " << name << "\n";
        for (const auto& line : extraLines)
            out << line << "\n";
    }
};

class HrirFolder : public ::testing::Test {
protected:
    // Declared first because members are initialised in declaration order and the two paths below
    // are built from it.
    test::ScratchFolder scratch;
    std::filesystem::path folder = scratch.path() / "44K_16bit";
    std::filesystem::path list = scratch.path() / "SHA256SUMS.txt";
};

TEST_F(HrirFolder, PacksEveryListedFileLosslesslyInDirectionOrder) {
    const FixtureSet set;
    set.write(folder, list);
    const HrirPack packed = tools::packPublishedFolder(folder, list);
    const std::filesystem::path file = scratch.path() / "set.pack";
    tools::writeHrirPack(packed, file);
    const HrirPack pack = tools::readHrirPack(file);

    // Asserted, since the loop below indexes the entries by position.
    ASSERT_EQ(pack.entries.size(), 3u);
    // Directions are in tenths of a degree: "103,3" becomes 1033 and "-17,5" becomes -175. The
    // order rises by azimuth; by elevation, -175 would have come first.
    const std::vector<std::tuple<int, int, std::string>> expected = {
        {0, 900, "azi_0,0_ele_90,0.wav"},
        {1033, -175, "azi_103,3_ele_-17,5.wav"},
        {3590, 0, "azi_359,0_ele_0,0.wav"}};
    for (std::size_t i = 0; i < expected.size(); ++i) {
        const auto& entry = pack.entries[i];
        EXPECT_EQ(entry.azimuthTenths, std::get<0>(expected[i]));
        EXPECT_EQ(entry.elevationTenths, std::get<1>(expected[i]));
        EXPECT_EQ(entry.name, std::get<2>(expected[i]));
        // Compares the rebuilt file, header included, with the bytes that went into the folder,
        // after a full trip through the pack file on disk.
        EXPECT_EQ(tools::hrirFileBytes(pack, entry), set.files.at(entry.name)) << entry.name;
        EXPECT_EQ(entry.samples, packed.entries[i].samples);
    }
    // Channel 0 is the left ear: the first frame holds -32768 left, 32767 right.
    EXPECT_EQ(pack.entries[0].left()[0], -32768);
    EXPECT_EQ(pack.entries[0].right()[0], 32767);
}

// One way to spoil a good set. `change` runs on a fresh set before it is written, and `message` is
// the part of the exception text that tells this refusal from the others.
struct Refusal {
    const char* what;
    std::function<void(FixtureSet&)> change;
    const char* message;
};

TEST_F(HrirFolder, RefusesAFolderThatDoesNotMatchItsChecksumList) {
    const std::string file = "azi_103,3_ele_-17,5.wav";
    const std::vector<Refusal> cases = {
        {"a file that differs from its checksum", [&](FixtureSet& s) { s.files[file][500] ^= 1; },
         "HRIR file does not match its checksum in SHA256SUMS.txt: "},
        {"a listed file missing", [&](FixtureSet& s) { s.files.erase(file); },
         "HRIR file missing: "},
        {"a wrong checksum in the list",
         [&](FixtureSet& s) { s.listed[file] = std::string(64, '0'); },
         "HRIR file does not match its checksum in SHA256SUMS.txt: "},
        {"a file the list does not name",
         [&](FixtureSet& s) { s.files["azi_1,0_ele_0,0.wav"] = wavFile(9); },
         "azi_1,0_ele_0,0.wav, which SHA256SUMS.txt does not list"},
        {"a line that is no checksum",
         [&](FixtureSet& s) { s.extraLines.push_back("not a checksum line"); },
         "Unreadable line 4 in "},
        {"a mono file",
         [&](FixtureSet& s) {
             // Goes back through add(), so the checksum fits the changed bytes and the refusal has
             // to come from the format check instead.
             Bytes b = s.files[file];
             putU16(b, 22, 1);
             s.add(file, b);
         },
         "Not a 44.1 kHz 16-bit stereo WAV of 256 frames (format 1, 1 channels"},
        {"a name that is no direction",
         [&](FixtureSet& s) { s.add("azi_10_ele_0.wav", wavFile(4)); },
         "Unexpected HRIR file name: azi_10_ele_0.wav"},
        {"a header unlike the others'",
         [&](FixtureSet& s) {
             Bytes b = s.files[file];
             // Clears the bytes-per-second field and leaves format, channels, rate and sample size
             // as they were, so the file differs from the others in a header field the mono case
             // does not touch.
             putU32(b, 28, 0);
             s.add(file, b);
         },
         "HRIR file has another WAV header than the others: "},
    };
    for (const Refusal& c : cases) {
        SCOPED_TRACE(c.what);
        // A folder for each case: a file left behind by an earlier one would itself be refused as
        // unlisted.
        test::ScratchFolder caseFolder;
        FixtureSet set;
        c.change(set);
        set.write(caseFolder.path() / "44K_16bit", caseFolder.path() / "SHA256SUMS.txt");
        // Matched as a substring because the messages also carry names and paths, and the scratch
        // paths are not known beforehand.
        EXPECT_THAT(test::thrownMessage<std::runtime_error>([&] {
                        tools::packPublishedFolder(caseFolder.path() / "44K_16bit",
                                                   caseFolder.path() / "SHA256SUMS.txt");
                    }),
                    ::testing::HasSubstr(c.message));
    }
}

TEST_F(HrirFolder, RefusesAMissingFolderOrChecksumList) {
    // Both are written first, so that each call below has exactly one absent path.
    FixtureSet().write(folder, list);
    EXPECT_THROW(tools::packPublishedFolder(scratch.path() / "absent", list), std::runtime_error);
    EXPECT_THROW(tools::packPublishedFolder(folder, scratch.path() / "absent.txt"),
                 std::runtime_error);
}

} // namespace
} // namespace tk::dsp
