#pragma once

#include <juce_graphics/juce_graphics.h>

#include "tools/tool_arguments/OutputFile.h"
#include "tools/tool_arguments/OutputPlace.h"

namespace tk::tools {

// Writes `image` as a PNG file at `file`, replacing a regular file of that
// name but nothing else (see OutputFile); false, after telling why on
// standard error (as refuseOutput, in the running program's name), when it
// cannot. For the picture tools, which include JUCE.
inline bool writePicture(const juce::Image& image, const juce::File& file) {
    const std::string path = file.getFullPathName().toStdString();
    const std::string tool = juce::File::getSpecialLocation(juce::File::currentExecutableFile)
                                 .getFileName()
                                 .toStdString();
    juce::MemoryOutputStream png;
    std::string problem = juce::PNGImageFormat().writeImageToStream(image, png)
                              ? writeOutputFile(path, png.getData(), png.getDataSize())
                              : "the picture could not be encoded as PNG";
    if (problem.empty())
        return true;
    refuseOutput(tool.c_str(), path, problem);
    return false;
}

} // namespace tk::tools
