#pragma once

#include "audio/CommandRings.h"
#include "core/engine/IOutputMute.h"

namespace tk::qel {

// The engine's output mute as the model sees it: each call pushes a Mute
// command (1 muted, 0 not) into the engine's message ring; a full ring drops
// it. Message thread.
class OutputMuteAdapter final : public core::IOutputMute {
public:
    explicit OutputMuteAdapter(audio::AudioCommandQueue& ring);

    void setMuted(bool muted) override;

private:
    audio::AudioCommandQueue& ring_;
};

} // namespace tk::qel
