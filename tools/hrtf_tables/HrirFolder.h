#pragma once

#include <filesystem>

#include "tools/hrtf_tables/HrirPack.h"

namespace tk::tools {

// Packs the published WAV folder. `checksums` is the published SHA-256 list
// (sha256sum's output: "<hex>  <file name>" per line, names relative to the
// folder). Every listed file is checked against its checksum before anything
// is packed, and the folder must hold exactly the listed WAV files, each a
// PCM WAV of two 16-bit channels at 44100 Hz and 256 frames named
// azi_<A>,<a>_ele_<E>,<e>.wav, all with the same header. Throws
// std::runtime_error naming the first file that fails.
HrirPack packPublishedFolder(const std::filesystem::path& folder,
                             const std::filesystem::path& checksums);

} // namespace tk::tools
