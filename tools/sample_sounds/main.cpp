// Writes the five sample sounds of the first-run offer as 16-bit WAV files
// into one folder, under the file names the program looks them up by. The
// output depends on nothing but these sources.
//
// Usage: qel_sample_sounds <output folder>

#include <cstdio>
#include <string>

#include "SampleSynth.h"
#include "WavWriting.h"

int main(int argc, char** argv) {
    using namespace tk::qel::tools;
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <output folder>\n", argv[0]);
        return 2;
    }
    const std::string folder = argv[1];
    struct Sound {
        const char* name;
        Channels (*make)();
    };
    const Sound sounds[] = {{"bee.wav", makeBee},
                            {"bouncing-ball.wav", makeBouncingBall},
                            {"helicopter.wav", makeHelicopter},
                            {"ocean-waves.wav", makeOceanWaves},
                            {"wind-chimes.wav", makeWindChimes}};
    for (const Sound& sound : sounds) {
        const std::string path = folder + "/" + sound.name;
        if (!writeWav16(path, kSampleRate, sound.make())) {
            std::fprintf(stderr, "cannot write %s\n", path.c_str());
            return 1;
        }
    }
    return 0;
}
