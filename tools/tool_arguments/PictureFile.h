#pragma once

#include <juce_graphics/juce_graphics.h>

#include "tools/tool_arguments/OutputPlace.h"

namespace tk::tools {

// Writes `image` as a PNG file at `file`, replacing a file of that name but
// never a folder; false, after telling why on standard error (as
// refuseOutput, in the running program's name), when it cannot. For the
// picture tools, which include JUCE.
inline bool writePicture(const juce::Image& image, const juce::File& file) {
    const std::string path = file.getFullPathName().toStdString();
    const std::string tool = juce::File::getSpecialLocation(juce::File::currentExecutableFile)
                                 .getFileName()
                                 .toStdString();
    if (const std::string problem = fileOutputProblem(path); !problem.empty()) {
        refuseOutput(tool.c_str(), path, problem);
        return false;
    }
    juce::FileOutputStream stream(file);
    if (stream.failedToOpen()) {
        refuseOutput(tool.c_str(), path, stream.getStatus().getErrorMessage().toStdString());
        return false;
    }
    const bool written = stream.setPosition(0) && stream.truncate().wasOk() &&
                         juce::PNGImageFormat().writeImageToStream(image, stream);
    stream.flush();
    if (!written || stream.getStatus().failed()) {
        const juce::String reason = stream.getStatus().getErrorMessage();
        refuseOutput(tool.c_str(), path,
                     reason.isNotEmpty() ? reason.toStdString() : "the write failed");
        return false;
    }
    return true;
}

} // namespace tk::tools
