#include <cmath>
#include <string>

#include "fuzz/FuzzSandbox.h"
#include "fuzz/FuzzTargets.h"
#include "plugin/platform/soundfiles/SoundFileReading.h"
#include "plugin/ui/trim/WaveformCache.h"

namespace tk::qel::fuzz {
namespace {

// The bytes as a file of the given extension through every reading of the
// guarded reader: the header probe, the whole decode and the trim overlay's
// waveform cache. The reader picks the format by extension, so each format's
// reader is fuzzed by a target of its own.
int readAs(const char* extension, const std::uint8_t* data, std::size_t size) {
    const std::filesystem::path path = sandbox() / "tmp" / (std::string("input") + extension);
    writeBytes(path, std::string(reinterpret_cast<const char*>(data), size));
    const auto facts = probeSoundFile(path.string());
    const auto decoded = readSoundFile(path.string());
    if (decoded) {
        const core::AudioClip& clip = decoded->clip;
        check(clip.getNumChannels() == 1 || clip.getNumChannels() == 2, "one or two channels");
        check(clip.getNumSamples() >= 1, "at least one frame");
        check(std::isfinite(clip.getSampleRate()) && clip.getSampleRate() > 0.0,
              "a finite positive rate");
        check(facts.has_value(), "a file that decodes passes the probe");
        check(facts->sampleRate == clip.getSampleRate() &&
                  facts->channels == static_cast<int>(clip.getNumChannels()),
              "the probe and the decode agree");
    }
    WaveformCache cache;
    const auto slice = cache.read(path.string(), 0.25f, 0.75f);
    check(slice.empty() == !decoded.has_value(), "the waveform cache reads what the decoder reads");
    return 0;
}

} // namespace

int soundFileWav(const std::uint8_t* data, std::size_t size) {
    return readAs(".wav", data, size);
}

int soundFileAiff(const std::uint8_t* data, std::size_t size) {
    return readAs(".aiff", data, size);
}

int soundFileFlac(const std::uint8_t* data, std::size_t size) {
    return readAs(".flac", data, size);
}

int soundFileOgg(const std::uint8_t* data, std::size_t size) {
    return readAs(".ogg", data, size);
}

} // namespace tk::qel::fuzz
