#pragma once

#include "audio/CommandRings.h"
#include "core/engine/IReverbDimensions.h"

namespace tk::qel {

// The live reverb's room size as the model sees it: each call pushes one
// command (RoomWidth, RoomHeight, RoomDepth) with the metres into the
// engine's message ring; a full ring drops it. Message thread.
class ReverbDimensionsAdapter final : public core::IReverbDimensions {
public:
    explicit ReverbDimensionsAdapter(audio::AudioCommandQueue& ring);

    void setWidth(float metres) override;
    void setHeight(float metres) override;
    void setDepth(float metres) override;

private:
    audio::AudioCommandQueue& ring_;
};

} // namespace tk::qel
