/*
 * Creates the presenters for the stereo width part of the gesture editor, moving the view objects
 * in and passing the models through by reference. The simpler ones receive a single IValue, while
 * the playhead and tab presenters receive the whole Gesture and Room.
 */
#include "core/factory/Factory.h"

#include <utility>

#include "core/presenters/gestureeditor/width/GestureStereoWidthPresenter.h"
#include "core/presenters/gestureeditor/width/StereoPlayheadPresenter.h"
#include "core/presenters/gestureeditor/width/StereoWidthAxisPresenter.h"
#include "core/presenters/gestureeditor/width/StereoWidthTabEnablePresenter.h"

namespace tk::qel::core {

std::unique_ptr<IPresenter>
Factory::createGestureStereoWidthPresenter(std::unique_ptr<IStereoWidthView> view,
                                           IValue<std::vector<WidthNode>>& stereoWidth) const {
    return std::make_unique<GestureStereoWidthPresenter>(std::move(view), stereoWidth);
}

// Duration is the one model input of the axis; the width nodes go to the stereo width presenter
// instead.
std::unique_ptr<IPresenter>
Factory::createStereoWidthAxisPresenter(std::unique_ptr<IStereoWidthAxis> view,
                                        IValue<float>& duration) const {
    return std::make_unique<StereoWidthAxisPresenter>(std::move(view), duration);
}

// Gesture and room must both outlive whatever use the presenter makes of them, since the factory
// passes on references and extends no lifetime.
std::unique_ptr<IPresenter>
Factory::createStereoPlayheadPresenter(std::unique_ptr<IStereoPlayhead> markers,
                                       std::unique_ptr<IClock> clock, ISamplePlayer& player,
                                       Gesture& gesture, Room& room) const {
    return std::make_unique<StereoPlayheadPresenter>(std::move(markers), std::move(clock), player,
                                                     gesture, room);
}

// The tab is a non-const IValue reference, so the presenter is able to change the selected
// sub-editor tab as well as read it.
std::unique_ptr<IPresenter>
Factory::createStereoWidthTabEnablePresenter(std::unique_ptr<IEnableable> view, Gesture& gesture,
                                             Room& room, IValue<SubEditorTab>& tab) const {
    return std::make_unique<StereoWidthTabEnablePresenter>(std::move(view), gesture, room, tab);
}

} // namespace tk::qel::core
