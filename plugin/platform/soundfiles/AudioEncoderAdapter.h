#pragma once

#include <string>

#include "core/platform/IAudioEncoder.h"

namespace tk::qel {

// Writes a clip as a WAV file of 32-bit float samples at the clip's rate and
// channel count, replacing the target only once the whole file is written
// (writeWavFile), and keeps why the last encode failed.
class AudioEncoderAdapter final : public core::IAudioEncoder {
public:
    bool encode(const core::AudioClip& clip, const std::string& path) override;
    core::WriteFault getFault() const override { return fault_; }

private:
    core::WriteFault fault_ = core::WriteFault::None;
};

} // namespace tk::qel
