// Writes the five sample sounds of the first-run offer as 16-bit WAV files
// into one folder, under the file names the program looks them up by. The
// output depends on nothing but these sources.
//
// Usage: qel_sample_sounds <output folder>   (--help: this line)

#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

#include "SampleSynth.h"
#include "WavWriting.h"
#include "tools/tool_arguments/OutputArgument.h"
#include "tools/tool_arguments/OutputFile.h"
#include "tools/tool_arguments/OutputPlace.h"

int main(int argc, char** argv) {
    using namespace tk::qel::tools;
    using namespace tk::tools;
    struct Sound {
        const char* name;
        Channels (*make)();
    };
    const Sound sounds[] = {{"bee.wav", makeBee},
                            {"bouncing-ball.wav", makeBouncingBall},
                            {"helicopter.wav", makeHelicopter},
                            {"ocean-waves.wav", makeOceanWaves},
                            {"wind-chimes.wav", makeWindChimes}};
    std::vector<std::string> names;
    for (const Sound& sound : sounds)
        names.emplace_back(sound.name);
    // The folder and every name in it, before any sound is made.
    if (const auto status = checkOutput(argc, argv, "<output folder>",
                                        "Writes the five sample sounds as 16-bit WAV files into "
                                        "the folder (made when missing).",
                                        OutputKind::Folder, names))
        return *status;
    const char* tool = programName(argc, argv);
    const std::string folder = argv[1];
    std::error_code made;
    std::filesystem::create_directory(folder, made);
    if (made)
        return refuseOutput(tool, folder, made.message());
    for (const Sound& sound : sounds) {
        const std::string path = folder + "/" + sound.name;
        const std::string bytes = wav16Bytes(kSampleRate, sound.make());
        if (const std::string problem = writeOutputFile(path, bytes.data(), bytes.size());
            !problem.empty())
            return refuseOutput(tool, path, problem);
    }
    return 0;
}
