/*
 * Asks the room whether the gesture's current sound file is a stereo sample and sets the button
 * from the answer, at construction and on each sound-file change.
 */
#include "core/presenters/gestureeditor/width/StereoWidthTabEnablePresenter.h"

#include <utility>

#include "core/model/gesture/Gesture.h"
#include "core/model/room/Room.h"

namespace tk::qel::core {

StereoWidthTabEnablePresenter::StereoWidthTabEnablePresenter(std::unique_ptr<IEnableable> view,
                                                             Gesture& gesture, Room& room,
                                                             IValue<SubEditorTab>& tab)
    : view_(std::move(view))
    , gesture_(gesture)
    , room_(room)
    , tab_(tab) {
    subscriptions_.add(gesture_.getSoundfileValue(), this);
    update();
}

void StereoWidthTabEnablePresenter::valueChanged(std::string) {
    update();
}

void StereoWidthTabEnablePresenter::update() {
    const bool stereo = room_.isStereoSample(gesture_.getSoundfileValue().get());
    view_->setEnabled(stereo);
    // The tab is written only when it would be left open with its button disabled; with Motion
    // already open, a non-stereo sound sets nothing.
    if (!stereo && tab_.get() == SubEditorTab::StereoWidth)
        tab_.set(SubEditorTab::Motion);
}

} // namespace tk::qel::core
