/*
 * Rebuilds the visible list in full on each trigger instead of adjusting it. Search box, room and
 * gesture names all lead to push(), which reads names and search text afresh and ignores what the
 * notification carried.
 */
#include "core/presenters/gesturelist/GestureFilterPresenter.h"

#include <utility>

#include "core/factory/IModelFactory.h"
#include "core/model/app/ISubStringFilter.h"
#include "core/model/gesture/Gesture.h"
#include "core/model/room/Room.h"
#include "core/presenters/gesturelist/IGestureVisibility.h"

namespace tk::qel::core {

GestureFilterPresenter::GestureFilterPresenter(std::unique_ptr<ITextEditor> searchBox,
                                               IGestureVisibility& visibility, Room& room,
                                               const IModelFactory& factory)
    : searchBox_(std::move(searchBox))
    , filter_(factory.createSubStringFilter())
    , visibility_(visibility)
    , room_(room)
    , subscribed_([this](Gesture& gesture) { gesture.getNameValue().addListener(this); },
                  [this](Gesture& gesture) { gesture.getNameValue().removeListener(this); }) {
    searchBox_->addListener(this);
    room_.addListener(this);
    subscribed_.replace(room_.getGestures());
    push();
}

GestureFilterPresenter::~GestureFilterPresenter() {
    // Names come first, while the room is still listened to, so the subscriptions are gone before
    // list changes stop being followed. The search box must outlive its removeListener() call, so
    // it is reset last.
    subscribed_.clear();
    room_.removeListener(this);
    searchBox_->removeListener(this);
    filter_.reset();
    searchBox_.reset();
}

void GestureFilterPresenter::textChanged(const std::string&) {
    push();
}

void GestureFilterPresenter::gesturesChanged(
    const std::vector<std::unique_ptr<Gesture>>& gestures) {
    // Moves the name subscriptions to the new list before pushing, so later renames of added
    // gestures are heard too.
    subscribed_.replace(gestures);
    push();
}

void GestureFilterPresenter::valueChanged(std::string) {
    push();
}

void GestureFilterPresenter::push() {
    // Collected in room order, so a position in names is also the gesture's index in the room.
    std::vector<std::string> names;
    names.reserve(room_.getNumGesture());
    for (const auto& gesture : room_.getGestures())
        names.push_back(gesture->getNameValue().get());
    visibility_.setVisibleGestures(filter_->filter(names, searchBox_->getText()));
}

} // namespace tk::qel::core
