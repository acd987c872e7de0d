#include "plugin/platform/soundfiles/AudioEncoderAdapter.h"

#include "plugin/platform/soundfiles/WavFileWriting.h"

namespace tk::qel {

bool AudioEncoderAdapter::encode(const core::AudioClip& clip, const std::string& path) {
    fault_ = core::WriteFault::None;
    return writeWavFile(clip, path, 32, &fault_);
}

} // namespace tk::qel
