#pragma once

#include "core/engine/IReverbDimensions.h"

namespace tk::qel {

class EngineSettingSender;

// The live reverb's room size as the model sees it: each call pushes one
// command (RoomWidth, RoomHeight, RoomDepth) with the metres through the
// engine setting sender, which pushes it again while the ring is full.
// [message thread]
class ReverbDimensionsAdapter final : public core::IReverbDimensions {
public:
    explicit ReverbDimensionsAdapter(EngineSettingSender& sender);

    void setWidth(float metres) override;
    void setHeight(float metres) override;
    void setDepth(float metres) override;

private:
    EngineSettingSender& sender_;
};

} // namespace tk::qel
