/*
 * Writes files so that a failed write leaves the target untouched: new content goes into a
 * temporary file, which replaces the target only once the writer reports success. The whole-file
 * functions report success only after opening, writing and flushing all worked.
 */
#include "plugin/FileReplacement.h"

namespace tk::qel {
namespace {

bool finish(juce::FileOutputStream& out)
{
    // The stream buffers its writes, so a full disk may show only here.
    out.flush();
    return out.getStatus().wasOk();
}

// JUCE opens an existing file at its end; without the rewind and truncation, old content would
// remain.
bool openFromStart(juce::FileOutputStream& out)
{
    return out.openedOk() && out.setPosition(0) && out.truncate().wasOk();
}

} // namespace

bool replaceFileThroughTemporary(const juce::File& target,
                                 const std::function<bool(const juce::File& temporary)>& writeTemporary)
{
    if (!target.getParentDirectory().isDirectory() || target.isDirectory())
        return false;
    const juce::TemporaryFile temporary(target, juce::TemporaryFile::useHiddenFile);
    if (!writeTemporary(temporary.getFile()))
        return false; // the temporary file goes with `temporary`
    return temporary.getFile().replaceFileIn(target);
}

bool writeWholeFile(const juce::File& file, const void* data, std::size_t size)
{
    juce::FileOutputStream out(file);
    if (!openFromStart(out))
        return false;
    if (size > 0 && !out.write(data, size))
        return false;
    return finish(out);
}

bool copyWholeFile(const juce::File& source, const juce::File& destination)
{
    juce::FileInputStream in(source);
    if (!in.openedOk())
        return false;
    const auto length = in.getTotalLength();
    juce::FileOutputStream out(destination);
    if (!openFromStart(out))
        return false;
    // -1 copies to the end of the source; comparing the count with its length catches a short
    // copy.
    if (out.writeFromInputStream(in, -1) != length || in.getStatus().failed())
        return false;
    return finish(out);
}

std::optional<juce::File> fileAtAbsolutePath(const std::string& path)
{
    if (path.empty() || path.front() != '/' || path.find('\0') != std::string::npos)
        return std::nullopt;
    return juce::File(juce::String::fromUTF8(path.data(), static_cast<int>(path.size())));
}

} // namespace tk::qel
