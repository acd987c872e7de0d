#pragma once

#include "core/engine/IGain.h"

namespace tk::qel {

class EngineSettingSender;

// The engine's master gain as the model sees it: each call pushes a
// MasterGain command with the linear gain through the engine setting sender
// (kept and pushed again while the ring is full). [message thread]
class MasterGainAdapter final : public core::IGain {
public:
    explicit MasterGainAdapter(EngineSettingSender& sender);

    void setGain(float gain) override;

private:
    EngineSettingSender& sender_;
};

} // namespace tk::qel
