#pragma once

#include "audio/CommandRings.h"
#include "core/engine/IGain.h"

namespace tk::qel {

// The engine's master gain as the model sees it: each call pushes a
// MasterGain command with the linear gain into the engine's message ring; a
// full ring drops it. Message thread.
class MasterGainAdapter final : public core::IGain {
public:
    explicit MasterGainAdapter(audio::AudioCommandQueue& ring);

    void setGain(float gain) override;

private:
    audio::AudioCommandQueue& ring_;
};

} // namespace tk::qel
