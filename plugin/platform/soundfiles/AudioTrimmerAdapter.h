#pragma once

#include <memory>
#include <string>

#include "core/engine/IClipTrimmer.h"
#include "core/factory/IModelFactory.h"
#include "core/import/IAudioTrimmer.h"

namespace tk::qel {

// Makes a gesture's dry file: decodes the source, cuts and fades it with the
// core's clip trimmer and writes a WAV at the source's rate, channel count and
// bit depth (24 when the source reports none; 32 bits as float). False when
// the source does not decode, the kept range is empty, the depth is not one
// of 8, 16, 24 or 32, or the write fails; the target is then left as it was.
class AudioTrimmerAdapter final : public core::IAudioTrimmer {
public:
    // Takes its clip trimmer from factory.createClipTrimmer().
    explicit AudioTrimmerAdapter(const core::IModelFactory& factory);

    bool trim(const std::string& sourcePath, const std::string& targetPath, float trimStart,
              float trimEnd, float fadeIn, float fadeOut) override;

private:
    std::unique_ptr<core::IClipTrimmer> clipTrimmer_;
};

} // namespace tk::qel
