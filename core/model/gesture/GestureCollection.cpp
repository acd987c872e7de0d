/*
 * Owns a room's gestures and the selected index, and tells listeners about each change to the
 * list. Adding, duplicating, removing and replacing first alter the vector and then go through
 * announceChange, which also keeps the selection within the list. Gestures are held by pointer, so
 * their addresses stay the same when the vector grows or shifts.
 */
#include "core/model/gesture/GestureCollection.h"

#include "core/engine/EngineConstants.h"
#include "core/factory/IModelFactory.h"
#include "core/factory/IValueFactory.h"
#include "core/model/errors/OutOfRangeException.h"
#include "core/model/gesture/Gesture.h"
#include "core/model/gesture/GestureColors.h"
#include "core/model/gesture/IGestureMapper.h"

#include <algorithm>
#include <utility>

namespace tk::qel::core {

namespace {

// Destroys the gestures last first.
void destroyBackToFront(std::vector<std::unique_ptr<Gesture>>& gestures) {
    // A vector does not promise the order in which it destroys its elements, so they are popped
    // one by one.
    while (!gestures.empty())
        gestures.pop_back();
}

} // namespace

GestureCollection::GestureCollection(const IModelFactory& models, const IValueFactory& values)
    : mapper_(models.createGestureMapper())
    , selectedIndex_(values.createOptionalSizeTValue(std::nullopt)) {}

GestureCollection::~GestureCollection() {
    // Listeners are dropped first, so none is called while the gestures go away.
    listeners_.clear();
    destroyBackToFront(gestures_);
}

IValue<std::optional<std::size_t>>& GestureCollection::getSelectedGestureIndexValue() {
    return *selectedIndex_;
}

const IValue<std::optional<std::size_t>>& GestureCollection::getSelectedGestureIndexValue() const {
    return *selectedIndex_;
}

const std::vector<std::unique_ptr<Gesture>>& GestureCollection::getGestures() const {
    return gestures_;
}

std::vector<int> GestureCollection::getGestureKeys() const {
    std::vector<int> keys;
    keys.reserve(gestures_.size());
    for (const auto& gesture : gestures_)
        keys.push_back(gesture->getKeyValue().get());
    return keys;
}

std::size_t GestureCollection::getNumGesture() const {
    return gestures_.size();
}

Gesture& GestureCollection::getGesture(std::size_t index) {
    if (index >= gestures_.size())
        throw OutOfRangeException("gesture index out of range");
    return *gestures_[index];
}

const Gesture& GestureCollection::getGesture(std::size_t index) const {
    if (index >= gestures_.size())
        throw OutOfRangeException("gesture index out of range");
    return *gestures_[index];
}

// The colour is chosen against the displayed colours of the gestures already present and set
// before the announcement, so listeners see the finished gesture. The new one joins the list
// afterwards and is not compared with itself.
void GestureCollection::addGesture(const std::string& name, int key) {
    auto gesture = std::make_unique<Gesture>(name, key);
    std::vector<std::string> colors;
    colors.reserve(gestures_.size());
    for (const auto& existing : gestures_)
        colors.push_back(
            gestureDisplayColor(existing->getColorValue().get(), existing->getKeyValue().get()));
    gesture->getColorValue().set(contrastiveGestureColor(colors));
    gestures_.push_back(std::move(gesture));
    announceChange();
}

// Does nothing for an unknown index, a key outside 0 to kKeyCount - 1 or a key another gesture
// has, the source included. Otherwise the copy is appended at the end, not beside its source.
void GestureCollection::duplicateGesture(std::size_t index, const std::string& name, int key) {
    if (key < 0 || key >= kKeyCount || index >= gestures_.size())
        return;
    const auto keys = getGestureKeys();
    if (std::find(keys.begin(), keys.end(), key) != keys.end())
        return;
    // Name and key are replaced in the data, so the source keeps its own and the copy is built
    // with the new ones.
    auto data = mapper_->toData(*gestures_[index]);
    data.name = name;
    data.key = key;
    gestures_.push_back(mapper_->fromData(data));
    announceChange();
}

void GestureCollection::removeGesture(std::size_t index) {
    if (index >= gestures_.size())
        return;
    // Keep the gesture alive through the announcement, so listeners can
    // still unregister from it and its values.
    const auto position = gestures_.begin() + static_cast<std::ptrdiff_t>(index);
    std::unique_ptr<Gesture> removed = std::move(*position);
    gestures_.erase(position);
    announceChange();
}

// The old gestures outlive the announcement, so listeners can still unregister from them before
// they are destroyed.
void GestureCollection::setGestures(std::vector<std::unique_ptr<Gesture>> replacement) {
    auto old = std::exchange(gestures_, std::move(replacement));
    announceChange();
    destroyBackToFront(old);
}

void GestureCollection::addListener(Listener* listener) {
    listeners_.add(listener);
}

void GestureCollection::removeListener(Listener* listener) {
    listeners_.remove(listener);
}

// An index past the end is cleared before listeners hear of the change, so they never meet one
// that fits only the old list. Removing the last of three gestures while index 2 is selected
// clears the selection, announces two gestures, then selects 0.
void GestureCollection::announceChange() {
    const auto selected = selectedIndex_->get();
    if (selected && *selected >= gestures_.size())
        selectedIndex_->set(std::nullopt);
    listeners_.notifyAll([this](Listener& listener) { listener.gesturesChanged(gestures_); });
    // The selection is read again because a listener may have set it meanwhile. An empty list
    // stays without one.
    if (!gestures_.empty() && !selectedIndex_->get())
        selectedIndex_->set(std::size_t{0});
}

} // namespace tk::qel::core
