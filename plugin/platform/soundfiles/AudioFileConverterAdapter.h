#pragma once

#include <string>

#include "core/import/IAudioFileConverter.h"
#include "plugin/platform/soundfiles/AudioDecoderAdapter.h"

namespace tk::qel {

// Brings an imported sound to the engine rate: decodes the source, converts
// it to 48000 Hz (a clip already at that rate is kept as it is) and encodes
// it as a 32-bit float WAV at the target. False when the source does not
// decode or the target is not written; the target is then left as it was.
class AudioFileConverterAdapter final : public core::IAudioFileConverter {
public:
    bool convertToEngineSampleRate(const std::string& sourcePath,
                                   const std::string& targetPath) override;

private:
    AudioDecoderAdapter decoder_;
};

} // namespace tk::qel
