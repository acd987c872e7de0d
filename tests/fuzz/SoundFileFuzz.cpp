#include <cmath>
#include <string>

#include "fuzz/FuzzSandbox.h"
#include "fuzz/FuzzTargets.h"
#include "plugin/platform/SoundFileReading.h"

namespace tk::qel::fuzz {

int soundFile(const std::uint8_t* data, std::size_t size) {
    // The decoder reads files by path; the extension lets the format library
    // try every format it knows.
    static const std::filesystem::path path = sandbox() / "tmp" / "input.wav";
    writeBytes(path, std::string(reinterpret_cast<const char*>(data), size));
    if (const auto decoded = readSoundFile(path.string())) {
        const core::AudioClip& clip = decoded->clip;
        check(clip.getNumChannels() == 1 || clip.getNumChannels() == 2, "one or two channels");
        check(clip.getNumSamples() >= 1, "at least one frame");
        check(std::isfinite(clip.getSampleRate()) && clip.getSampleRate() > 0.0,
              "a finite positive rate");
    }
    return 0;
}

} // namespace tk::qel::fuzz
