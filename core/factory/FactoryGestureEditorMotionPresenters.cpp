/*
 * Builds the gesture editor's motion presenters and returns each one as an owning IPresenter
 * pointer, so a caller needs no concrete presenter type. Views and the clock are moved into the
 * new presenter, while the observed values, the gesture and the player go in by reference and stay
 * owned outside it.
 */
#include "core/factory/Factory.h"

#include <utility>

#include "core/presenters/gestureeditor/motion/GestureMotionPresenter.h"
#include "core/presenters/gestureeditor/motion/GestureMotionWaveformPresenter.h"
#include "core/presenters/gestureeditor/motion/MotionPlayheadPresenter.h"
#include "core/presenters/gestureeditor/motion/MotionReferenceLinesPresenter.h"

namespace tk::qel::core {

std::unique_ptr<IPresenter>
Factory::createGestureMotionPresenter(std::unique_ptr<IMotionView> view,
                                      IValue<std::vector<MotionNode>>& motion) const {
    return std::make_unique<GestureMotionPresenter>(std::move(view), motion);
}

std::unique_ptr<IPresenter>
Factory::createGestureMotionWaveformPresenter(std::unique_ptr<IMotionWaveform> view,
                                              Gesture& gesture) const {
    return std::make_unique<GestureMotionWaveformPresenter>(std::move(view), gesture);
}

std::unique_ptr<IPresenter> Factory::createMotionReferenceLinesPresenter(
    std::unique_ptr<IMotionReferenceLines> view,
    IValue<std::vector<TrajectoryNode>>& trajectory) const {
    return std::make_unique<MotionReferenceLinesPresenter>(std::move(view), trajectory);
}

std::unique_ptr<IPresenter>
Factory::createMotionPlayheadPresenter(std::unique_ptr<IPlayhead> playhead,
                                       std::unique_ptr<IClock> clock, ISamplePlayer& player) const {
    // Ownership of both the playhead and the clock passes on here, so the caller's two pointers
    // are null afterwards; the player is only lent.
    return std::make_unique<MotionPlayheadPresenter>(std::move(playhead), std::move(clock), player);
}

} // namespace tk::qel::core
