#pragma once

#include <string>

#include "core/platform/ISoundFileCheck.h"

namespace tk::qel {

// Checks a sound file through the guarded reader. A WAV or AIFF file is
// judged from its headers (which give its real length); a FLAC or Ogg Vorbis
// file, whose length only decoding tells, is decoded and let go, so a check
// of one costs what reading it costs (bounded by the longest sound).
// Stateless; any thread.
class SoundFileCheckAdapter final : public core::ISoundFileCheck {
public:
    std::string refusalOf(const std::string& path) override;
};

} // namespace tk::qel
