/*
 * Rebuilds the whole list of markings from the room on every event instead of patching one entry,
 * so the value handlers ignore their arguments. subscribed_ holds the two lambdas that attach this
 * presenter to a gesture's key and colour and detach it again. The constructor pushes only after
 * all registrations are made, and the destructor undoes them by hand in reverse order.
 */
#include "core/presenters/keyboard/GestureKeyMarkerPresenter.h"

#include <utility>

#include "core/model/gesture/Gesture.h"
#include "core/model/gesture/GestureColors.h"
#include "core/model/room/Room.h"
#include "core/presenters/keyboard/IKeyMarker.h"
#include "core/presenters/keyboard/KeyMarking.h"

namespace tk::qel::core {

GestureKeyMarkerPresenter::GestureKeyMarkerPresenter(std::unique_ptr<IKeyMarker> marker, Room& room)
    : marker_(std::move(marker))
    , room_(room)
    , selectedIndex_(room.getSelectedGestureIndexValue())
    , subscribed_(
          [this](Gesture& gesture) {
              gesture.getKeyValue().addListener(this);
              gesture.getColorValue().addListener(this);
          },
          [this](Gesture& gesture) {
              gesture.getColorValue().removeListener(this);
              gesture.getKeyValue().removeListener(this);
          }) {
    room_.addListener(this);
    selectedIndex_.addListener(this);
    subscribed_.replace(room_.getGestures());
    push();
}

GestureKeyMarkerPresenter::~GestureKeyMarkerPresenter() {
    subscribed_.clear();
    selectedIndex_.removeListener(this);
    room_.removeListener(this);
    // The marker goes last, after the registrations that lead to push() are undone, because push()
    // uses it.
    marker_.reset();
}

void GestureKeyMarkerPresenter::gesturesChanged(
    const std::vector<std::unique_ptr<Gesture>>& gestures) {
    // Follows the new list before pushing, so that later key and colour changes of added gestures
    // are heard.
    subscribed_.replace(gestures);
    push();
}

// The value's type picks the overload: a string is a gesture's colour, an int its key and an
// optional index the selection.
void GestureKeyMarkerPresenter::valueChanged(std::string) {
    push();
}

void GestureKeyMarkerPresenter::valueChanged(int) {
    push();
}

void GestureKeyMarkerPresenter::valueChanged(std::optional<std::size_t>) {
    push();
}

void GestureKeyMarkerPresenter::push() {
    const auto selected = selectedIndex_.get();
    const auto& gestures = room_.getGestures();
    std::vector<KeyMarking> markings;
    markings.reserve(gestures.size());
    for (std::size_t index = 0; index < gestures.size(); ++index) {
        const Gesture& gesture = *gestures[index];
        const int key = gesture.getKeyValue().get();
        // With index 1 selected, only the second gesture's marking is selected; without a
        // selection none is. Gestures that share a key still get a marking each.
        markings.push_back(KeyMarking{key, gestureDisplayColor(gesture.getColorValue().get(), key),
                                      selected.has_value() && *selected == index});
    }
    marker_->setMarkedKeys(markings);
}

} // namespace tk::qel::core
