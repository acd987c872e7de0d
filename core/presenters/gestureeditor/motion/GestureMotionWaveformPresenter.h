#pragma once

#include <memory>

#include "core/model/gesture/Gesture.h"
#include "core/presenters/gestureeditor/motion/IMotionWaveform.h"
#include "core/values/IPresenter.h"
#include "core/values/Subscriptions.h"

namespace tk::qel::core {

// Feeds a curve editor (motion or stereo width) the samples of the gesture's
// dry sound, one array per channel, drawn behind the curve; an empty list
// without a sound. Follows the dry clip; a new binaural render changes
// nothing. [message thread]
class GestureMotionWaveformPresenter final : public IPresenter, public Gesture::Listener {
public:
    // Registers with the gesture and pushes.
    GestureMotionWaveformPresenter(std::unique_ptr<IMotionWaveform> view, Gesture& gesture);

    GestureMotionWaveformPresenter(const GestureMotionWaveformPresenter&) = delete;
    GestureMotionWaveformPresenter& operator=(const GestureMotionWaveformPresenter&) = delete;

    void audioCacheChanged() override;

private:
    std::unique_ptr<IMotionWaveform> view_;
    Gesture& gesture_;
    // Last, so that it unregisters before any other member goes.
    Subscriptions subscriptions_;
};

} // namespace tk::qel::core
