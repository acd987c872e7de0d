// Writes the seeds of the compressed-format fuzz targets that decode long:
// the fuzzer cannot see inside the FLAC and Vorbis libraries, so it never
// makes such files by itself.
//
//   qel_fuzz_seeds <corpus folder>   (writes into sound_file_flac/,
//                                     sound_file_ogg/ and drop_import_trim/)
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "support/plugin/LongCompressedSounds.h"

namespace {

bool writeSeed(const std::filesystem::path& path, const std::string& bytes) {
    std::filesystem::create_directories(path.parent_path());
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    return static_cast<bool>(out);
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <corpus folder>\n", argv[0]);
        return 2;
    }
    namespace longsound = tk::qel::test::longsound;
    const std::filesystem::path corpus(argv[1]);
    const std::string flac8k = longsound::constantFlac(4096, 8000);
    const std::string flac48k = longsound::constantFlac(4096, 48000);
    const std::string ogg = longsound::silentOgg(660.0, 8000.0);
    // The drop target takes its extension from the first byte: 4 is .flac,
    // 5 is .ogg.
    const bool written = writeSeed(corpus / "sound_file_flac" / "long-constant-8k", flac8k) &&
                         writeSeed(corpus / "sound_file_flac" / "long-constant-48k", flac48k) &&
                         writeSeed(corpus / "sound_file_ogg" / "long-silence-8k", ogg) &&
                         writeSeed(corpus / "drop_import_trim" / "long-flac", '\x04' + flac8k) &&
                         writeSeed(corpus / "drop_import_trim" / "long-ogg", '\x05' + ogg);
    std::printf("seeds: flac %zu and %zu bytes, ogg %zu bytes\n", flac8k.size(), flac48k.size(),
                ogg.size());
    return written ? 0 : 1;
}
