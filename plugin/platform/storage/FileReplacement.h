#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <string>

#include <juce_core/juce_core.h>

namespace tk::qel {

class WriteStop;

// The name every temporary file made by replaceFileThroughTemporary begins
// with; no other file of ours does.
inline constexpr const char* kTemporaryFilePrefix = ".qel-tmp-";

// Whether a plain file name is one of those temporary files.
bool isTemporaryFileName(const std::string& name);

// Replaces `target` with the file that `writeTemporary` writes into a new
// hidden temporary file beside it. Only when the writer reports success is
// the temporary file renamed over the target (one atomic step within a file
// system); otherwise the temporary file is removed and the target stays as it
// was, so a failed write never destroys the previous file. False when the
// target's folder does not exist, the target is a folder, the writer fails or
// the rename fails. Creates no folders.
//
// From its creation until it is renamed or removed, the temporary file is
// held under an exclusive flock() by this call, which is how
// removeStaleTemporaryFiles tells a live writer's file from one left behind
// by a process that ended in the middle of a write.
//
// With `error`, a failure of this call's own steps (making the temporary
// file, the rename) stores the errno of the step; the writer stores its own
// (the write functions below take the same pointer). Left as it was on
// success.
//
// With `stop`, the rename runs through it: a stop requested before then
// leaves the target as it was, removes the temporary file and fails with
// ECANCELED.
bool replaceFileThroughTemporary(
    const juce::File& target,
    const std::function<bool(const juce::File& temporary)>& writeTemporary, int* error = nullptr,
    WriteStop* stop = nullptr);

// Writes `size` bytes to `file` from its start, then flushes it to the disk;
// true only when every step succeeded. With `error`, a failure stores the
// errno of the step that failed (ENOSPC for a write the disk took only in
// part). The bytes go in blocks, and a stop of the work running the write
// (core/platform/WorkStopScope.h) asked between two of them, or before the
// flush, ends it with ECANCELED.
bool writeWholeFile(const juce::File& file, const void* data, std::size_t size,
                    int* error = nullptr);

// Copies the whole content of the plain file `source` to `destination` as
// writeWholeFile does; false when the source is not a regular file (it is
// opened without blocking), cannot be opened or is not read completely, and
// when the work running on this thread is asked to stop meanwhile
// (core/platform/WorkStopScope.h).
bool copyWholeFile(const juce::File& source, const juce::File& destination, int* error = nullptr);

// Removes the temporary files directly in `folder` (not in its sub-folders)
// that no writer holds: those a process left behind when it ended in the
// middle of a write. A file whose lock another writer holds, in this process
// or another, is left alone, and so is anything that is not a regular file
// (a link is never followed). Returns how many were removed.
int removeStaleTemporaryFiles(const juce::File& folder);

// The file at an absolute path given as UTF-8 text (beginning with '/', no NUL
// byte, well-formed UTF-8, which the framework would otherwise decode
// loosely); none for any other text, so that no relative path is resolved
// against the working directory and no "~" is expanded.
std::optional<juce::File> fileAtAbsolutePath(const std::string& path);

} // namespace tk::qel
