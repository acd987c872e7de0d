/*
 * Builds the gesture editor's sub-editor tab, stats, mount and colour presenters behind the
 * IPresenter interface. The tab button, page visibility and title presenters each take an
 * IValue<SubEditorTab> by reference, so passing the same one to all three gives them a common
 * selection. Arguments held in a unique_ptr change owner; those taken by reference do not.
 */
#include "core/factory/Factory.h"

#include <utility>

#include "core/presenters/gestureeditor/GestureColorPresenter.h"
#include "core/presenters/gestureeditor/GestureEditorMountPresenter.h"
#include "core/presenters/gestureeditor/StatsPresenter.h"
#include "core/presenters/gestureeditor/SubEditorTabButtonPresenter.h"
#include "core/presenters/gestureeditor/SubEditorTabTitlePresenter.h"
#include "core/presenters/gestureeditor/SubEditorTabVisibilityPresenter.h"

namespace tk::qel::core {

std::unique_ptr<IPresenter>
Factory::createSubEditorTabButtonPresenter(std::unique_ptr<IButton> button,
                                           IValue<SubEditorTab>& tabValue, SubEditorTab tab) const {
    // The tab is copied in as this button's own fixed choice, whereas tabValue is shared, so one
    // call per tab can reuse the same value.
    return std::make_unique<SubEditorTabButtonPresenter>(std::move(button), tabValue, tab);
}

std::unique_ptr<IPresenter> Factory::createSubEditorTabVisibilityPresenter(
    std::unique_ptr<IShowable> elevationPage, std::unique_ptr<IShowable> motionPage,
    std::unique_ptr<IShowable> stereoWidthPage, IValue<SubEditorTab>& tabValue) const {
    // All three pages have the type IShowable, so swapping two of them still compiles; keep the
    // order elevation, motion, stereo width.
    return std::make_unique<SubEditorTabVisibilityPresenter>(
        std::move(elevationPage), std::move(motionPage), std::move(stereoWidthPage), tabValue);
}

std::unique_ptr<IPresenter>
Factory::createSubEditorTabTitlePresenter(std::unique_ptr<ILabel> label,
                                          IValue<SubEditorTab>& tabValue) const {
    return std::make_unique<SubEditorTabTitlePresenter>(std::move(label), tabValue);
}

std::unique_ptr<IPresenter>
Factory::createStatsPresenter(IStatsDisplay& display, const TrajectoryRaster& raster,
                              IValue<std::vector<TrajectoryNode>>& trajectory,
                              IValue<std::vector<MotionNode>>& motion, IValue<float>& duration,
                              IValue<float>& width, IValue<float>& height,
                              IValue<float>& depth) const {
    // Unlike the label and button above, the display is borrowed, so destroying the presenter does
    // not delete it through a unique_ptr. The last four arguments share one type, and the compiler
    // cannot catch a mix-up of duration, width, height and depth.
    return std::make_unique<StatsPresenter>(display, raster, trajectory, motion, duration, width,
                                            height, depth);
}

std::unique_ptr<IPresenter> Factory::createGestureEditorMountPresenter(IGestureEditorMount& mount,
                                                                       Room& room) const {
    return std::make_unique<GestureEditorMountPresenter>(mount, room);
}

std::unique_ptr<IPresenter>
Factory::createGestureColorPresenter(std::unique_ptr<IColorable> colorable,
                                     IValue<std::string>& color, IValue<int>& key) const {
    return std::make_unique<GestureColorPresenter>(std::move(colorable), color, key);
}

} // namespace tk::qel::core
