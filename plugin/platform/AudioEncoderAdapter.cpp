/*
 * Writes a clip as a WAV file, passing 32 to writeWavFile.
 */
#include "plugin/AudioEncoderAdapter.h"

#include "plugin/WavFileWriting.h"

namespace tk::qel {

bool AudioEncoderAdapter::encode(const core::AudioClip& clip, const std::string& path)
{
    return writeWavFile(clip, path, 32);
}

} // namespace tk::qel
