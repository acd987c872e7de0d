#pragma once

#include <string>

namespace tk::qel {

// Whether a gesture card takes a dragged or chosen file: an absolute path to
// one .wav, .aiff or .aif file (extension in any case) that the guarded
// sound-file reader takes (one or two channels among its checks). The sample
// rate is the importer's to judge. Reads at most the file's header and its
// bounded chunk scan, however often a drag asks. Any thread.
bool isAcceptedSoundfile(const std::string& path);

} // namespace tk::qel
