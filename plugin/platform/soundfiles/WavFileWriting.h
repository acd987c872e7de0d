#pragma once

#include <string>

#include "core/model/sound/AudioClip.h"
#include "core/platform/WriteFault.h"

namespace tk::qel {

class WriteStop;

// Writes the clip to the absolute path as a WAV file of its channel count and
// rate, with `bitsPerSample` of 8, 16 or 24 (integer) or 32 (IEEE float) and
// no metadata. The file is made in memory and then replaces the target
// through a temporary file beside it, so any failure leaves a previous file
// at the path as it was. False for a clip without frames, a rate that is not
// a positive 32-bit count, another depth, a path that is not absolute or a
// failed write. Never throws. With `fault`, a failure stores why:
// NotEncoded when the file could not be made (or memory ran out), the
// system's cause when it could not be written.
//
// A stop of the work running it (core/platform/WorkStopScope.h) ends the
// write between two blocks: false, the target as it was and no temporary
// file left (the fault is then Unknown). With `stop`, the rename runs
// through it (see replaceFileThroughTemporary).
bool writeWavFile(const core::AudioClip& clip, const std::string& path, int bitsPerSample,
                  core::WriteFault* fault = nullptr, WriteStop* stop = nullptr);

} // namespace tk::qel
