#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <string>

#include <juce_core/juce_core.h>

namespace tk::qel {

// Replaces `target` with the file that `writeTemporary` writes into a new
// hidden temporary file beside it. Only when the writer reports success is
// the temporary file renamed over the target (one atomic step within a file
// system); otherwise the temporary file is removed and the target stays as it
// was, so a failed write never destroys the previous file. False when the
// target's folder does not exist, the target is a folder, the writer fails or
// the rename fails. Creates no folders.
bool replaceFileThroughTemporary(
    const juce::File& target,
    const std::function<bool(const juce::File& temporary)>& writeTemporary);

// Writes `size` bytes to `file` from its start, then flushes it to the disk;
// true only when every step succeeded.
bool writeWholeFile(const juce::File& file, const void* data, std::size_t size);

// Copies the whole content of the plain file `source` to `destination` as
// writeWholeFile does; false when the source is not a regular file (it is
// opened without blocking), cannot be opened or is not read completely.
bool copyWholeFile(const juce::File& source, const juce::File& destination);

// The file at an absolute path given as UTF-8 text (beginning with '/', no NUL
// byte, well-formed UTF-8, which the framework would otherwise decode
// loosely); none for any other text, so that no relative path is resolved
// against the working directory and no "~" is expanded.
std::optional<juce::File> fileAtAbsolutePath(const std::string& path);

} // namespace tk::qel
