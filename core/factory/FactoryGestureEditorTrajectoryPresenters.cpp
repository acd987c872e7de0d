/*
 * Builds the presenters behind the gesture editor's trajectory area and returns them as owning
 * IPresenter pointers, so callers need the interface and not the concrete headers included here.
 * Views, the clock and the background runner arrive as unique_ptr and are moved on into the
 * presenter; value models, the gesture and the player come in by reference and stay with the
 * caller. The methods store nothing in the factory, so they can be called in whatever order the
 * editor is assembled.
 */
#include "core/factory/Factory.h"

#include <utility>

#include "core/presenters/gestureeditor/trajectory/ElevationFramePresenter.h"
#include "core/presenters/gestureeditor/trajectory/GestureTrajectoryPresenter.h"
#include "core/presenters/gestureeditor/trajectory/GestureTrajectoryWaveformPresenter.h"
#include "core/presenters/gestureeditor/trajectory/TrajectoryEditEnablePresenter.h"
#include "core/presenters/gestureeditor/trajectory/TrajectoryFramePresenter.h"

namespace tk::qel::core {

// The three node lists are forwarded as references to the caller's IValue objects, so no list is
// copied on the way into the presenter.
std::unique_ptr<IPresenter> Factory::createGestureTrajectoryPresenter(
    std::unique_ptr<ITrajectoryView> view, IValue<std::vector<TrajectoryNode>>& trajectory,
    IValue<std::vector<MotionNode>>& motion, IValue<std::vector<WidthNode>>& stereoWidth) const {
    return std::make_unique<GestureTrajectoryPresenter>(std::move(view), trajectory, motion,
                                                        stereoWidth);
}

// The runner changes hands together with the view, so the caller's pointer is empty afterwards and
// that runner cannot be given to a second presenter.
std::unique_ptr<IPresenter>
Factory::createGestureTrajectoryWaveformPresenter(std::unique_ptr<ITrajectoryWaveform> view,
                                                  Gesture& gesture,
                                                  std::unique_ptr<IBackgroundWork> runner) const {
    return std::make_unique<GestureTrajectoryWaveformPresenter>(std::move(view), gesture,
                                                                std::move(runner));
}

// Width comes before depth and both are IValue<float>, so a swapped pair would compile and
// silently exchange the two dimensions.
std::unique_ptr<IPresenter>
Factory::createTrajectoryFramePresenter(std::unique_ptr<ITrajectoryFrame> view,
                                        IValue<float>& width, IValue<float>& depth) const {
    return std::make_unique<TrajectoryFramePresenter>(std::move(view), width, depth);
}

// Takes height alone; width and depth go to the trajectory frame presenter instead.
std::unique_ptr<IPresenter>
Factory::createElevationFramePresenter(std::unique_ptr<IElevationFrame> view,
                                       IValue<float>& height) const {
    return std::make_unique<ElevationFramePresenter>(std::move(view), height);
}

// The view is accepted as a plain IEnableable, so this presenter has no access to the trajectory
// view's own interface.
std::unique_ptr<IPresenter> Factory::createTrajectoryEditEnablePresenter(
    std::unique_ptr<IEnableable> view, std::unique_ptr<IClock> clock, ISamplePlayer& player) const {
    return std::make_unique<TrajectoryEditEnablePresenter>(std::move(view), std::move(clock),
                                                           player);
}

} // namespace tk::qel::core
