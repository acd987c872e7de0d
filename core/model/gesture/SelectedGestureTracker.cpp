/*
 * Keeps the sample path of the selected gesture current and tells listeners when something it
 * depends on may have changed. Each notification from the collection, the room identifier, the
 * selected index or the watched soundfile ends in update(), which moves the soundfile
 * subscription, resolves the path and then notifies. The gesture and room getters look at the
 * model afresh, while the path is the one stored by the last update().
 */
#include "core/model/gesture/SelectedGestureTracker.h"

#include <algorithm>
#include <utility>

#include "core/model/gesture/Gesture.h"
#include "core/platform/IAppDataDirectory.h"

namespace tk::qel::core {

SelectedGestureTracker::SelectedGestureTracker(IGestureCollection& gestures,
                                               IValue<std::optional<std::string>>& roomUuid,
                                               std::unique_ptr<IAppDataDirectory> appData)
    : appData_(std::move(appData))
    , gestures_(gestures)
    , roomUuid_(roomUuid)
    , selectedIndex_(gestures.getSelectedGestureIndexValue()) {
    gestures_.addListener(this);
    roomUuid_.addListener(this);
    selectedIndex_.addListener(this);
    // No listener can be registered yet, so this first pass only subscribes to the soundfile and
    // resolves the path.
    update();
}

// The collection, the identifier and the selected gesture must still exist here, since the tracker
// holds only references and a raw pointer to them.
SelectedGestureTracker::~SelectedGestureTracker() {
    if (soundfile_ != nullptr)
        soundfile_->removeListener(this);
    selectedIndex_.removeListener(this);
    roomUuid_.removeListener(this);
    gestures_.removeListener(this);
}

Gesture* SelectedGestureTracker::gestureAtSelection() const {
    const auto index = selectedIndex_.get();
    // The index is checked before the collection is asked: with 3 gestures, index 3 already gives
    // null.
    if (!roomUuid_.get() || !index || *index >= gestures_.getNumGesture())
        return nullptr;
    return &gestures_.getGesture(*index);
}

Gesture* SelectedGestureTracker::getSelectedGesture() const {
    Gesture* gesture = gestureAtSelection();
    if (gesture == nullptr || gesture->getSoundfileValue().get().empty())
        return nullptr;
    return gesture;
}

std::optional<std::string> SelectedGestureTracker::getRoomUuid() const {
    if (getSelectedGesture() == nullptr)
        return std::nullopt;
    return roomUuid_.get();
}

std::string SelectedGestureTracker::getSourcePath() const {
    return sourcePath_;
}

void SelectedGestureTracker::addListener(ISelectedGestureTracker::Listener* listener) {
    listeners_.addRepeated(listener);
}

void SelectedGestureTracker::removeListener(ISelectedGestureTracker::Listener* listener) {
    listeners_.remove(listener);
}

void SelectedGestureTracker::gesturesChanged(const std::vector<std::unique_ptr<Gesture>>&) {
    update();
}

void SelectedGestureTracker::valueChanged(std::optional<std::string>) {
    update();
}

void SelectedGestureTracker::valueChanged(std::optional<std::size_t>) {
    update();
}

void SelectedGestureTracker::valueChanged(std::string) {
    update();
}

void SelectedGestureTracker::resubscribe() {
    Gesture* gesture = gestureAtSelection();
    IValue<std::string>* wanted = gesture != nullptr ? &gesture->getSoundfileValue() : nullptr;
    if (wanted == soundfile_)
        return;
    // The collection announces a removal while the removed gesture still
    // exists, so the old value is alive here.
    if (soundfile_ != nullptr)
        soundfile_->removeListener(this);
    // Null when nothing is selected, so the next call and the destructor have nothing to
    // unregister from.
    soundfile_ = wanted;
    if (soundfile_ != nullptr)
        soundfile_->addListener(this);
}

void SelectedGestureTracker::update() {
    // Comes first, so that soundfile_ no longer points into a removed gesture when the listeners
    // run.
    resubscribe();
    const Gesture* gesture = getSelectedGesture();
    // A non-null gesture implies that the identifier holds a value, because gestureAtSelection()
    // tests it, so it can be dereferenced here.
    sourcePath_ =
        gesture != nullptr
            ? appData_->getSampleFilePath(*roomUuid_.get(), gesture->getSoundfileValue().get())
            : std::string();
    // A listener may register or unregister listeners from its call; one
    // unregistered during the pass is not called any more.
    listeners_.notify(
        [](ISelectedGestureTracker::Listener& listener) { listener.selectedSourceChanged(); });
}

} // namespace tk::qel::core
