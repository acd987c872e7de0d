#pragma once

#include <string>

#include "core/platform/ISampleContent.h"

namespace tk::qel {

// The five embedded sample sounds, unpacked on request into the folder "QEL
// Samples" of the system temporary folder. That folder must be this user's
// own real folder (no symbolic link, no other owner): otherwise nothing is
// written and the result is empty. The sound is written afresh (through a
// temporary file) on every call, and only a file this call wrote is
// described, so a stale or planted file is never handed on.
//
// Stateless. [message thread]
class SampleContentAdapter final : public core::ISampleContent {
public:
    static constexpr const char* kFolderName = "QEL Samples";

    core::UnpackedSample unpack(const std::string& fileName) override;
};

} // namespace tk::qel
