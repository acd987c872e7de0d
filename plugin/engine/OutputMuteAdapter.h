#pragma once

#include "core/engine/IOutputMute.h"

namespace tk::qel {

class EngineSettingSender;

// The engine's output mute as the model sees it: each call pushes a Mute
// command (1 muted, 0 not) through the engine setting sender (kept and
// pushed again while the ring is full). [message thread]
class OutputMuteAdapter final : public core::IOutputMute {
public:
    explicit OutputMuteAdapter(EngineSettingSender& sender);

    void setMuted(bool muted) override;

private:
    EngineSettingSender& sender_;
};

} // namespace tk::qel
