/*
 * Keeps an ordered list of gestures and the index of the selected one. Adding, duplicating,
 * removing and replacing all edit the vector first and then end in announceChange(), which drops a
 * selection past the end, tells the listeners and selects the first gesture when none is selected.
 * Gestures leaving the list outlive that announcement. Bad input is refused silently by
 * duplicateGesture() and removeGesture(), while getGesture() throws.
 */
#include "core/model/GestureCollection.h"

#include "core/IFactory.h"
#include "core/engine/EngineConstants.h"
#include "core/model/Gesture.h"
#include "core/model/GestureColors.h"
#include "core/model/IGestureMapper.h"
#include "core/model/OutOfRangeException.h"

#include <algorithm>
#include <utility>

namespace tk::qel::core {

namespace {

// Destroys the gestures last first.
void destroyBackToFront(std::vector<std::unique_ptr<Gesture>>& gestures) {
    while (!gestures.empty())
        gestures.pop_back();
}

} // namespace

GestureCollection::GestureCollection(const IFactory& factory)
    : mapper(factory.createGestureMapper())
    , selectedIndex(factory.createOptionalSizeTValue(std::nullopt)) {}

GestureCollection::~GestureCollection() {
    // Emptied before any gesture goes, so nothing set off by their destruction can reach a
    // listener through this list.
    listeners.clear();
    destroyBackToFront(gestures);
}

IValue<std::optional<std::size_t>>& GestureCollection::getSelectedGestureIndexValue() {
    return *selectedIndex;
}

const IValue<std::optional<std::size_t>>& GestureCollection::getSelectedGestureIndexValue() const {
    return *selectedIndex;
}

const std::vector<std::unique_ptr<Gesture>>& GestureCollection::getGestures() const {
    return gestures;
}

// Keys come in list order, so keys[i] belongs to gesture i.
std::vector<int> GestureCollection::getGestureKeys() const {
    std::vector<int> keys;
    keys.reserve(gestures.size());
    for (const auto& gesture : gestures)
        keys.push_back(gesture->getKeyValue().get());
    return keys;
}

std::size_t GestureCollection::getNumGesture() const {
    return gestures.size();
}

Gesture& GestureCollection::getGesture(std::size_t index) {
    if (index >= gestures.size())
        throw OutOfRangeException("gesture index out of range");
    return *gestures[index];
}

const Gesture& GestureCollection::getGesture(std::size_t index) const {
    if (index >= gestures.size())
        throw OutOfRangeException("gesture index out of range");
    return *gestures[index];
}

// Takes `key` as given, without the range and duplicate tests of duplicateGesture().
void GestureCollection::addGesture(const std::string& name, int key) {
    auto gesture = std::make_unique<Gesture>(name, key);
    std::vector<std::string> colors;
    colors.reserve(gestures.size());
    // Compares against the colours as displayed, which depend on both the stored colour and the
    // key. The new gesture is not in the list yet, so its own starting colour does not count. It
    // gets its final colour before the announcement, and listeners see it complete.
    for (const auto& existing : gestures)
        colors.push_back(
            gestureDisplayColor(existing->getColorValue().get(), existing->getKeyValue().get()));
    gesture->getColorValue().set(contrastiveGestureColor(colors));
    gestures.push_back(std::move(gesture));
    announceChange();
}

void GestureCollection::duplicateGesture(std::size_t index, const std::string& name, int key) {
    if (key < 0 || key >= kKeyCount || index >= gestures.size())
        return;
    const auto keys = getGestureKeys();
    if (std::find(keys.begin(), keys.end(), key) != keys.end())
        return;
    // Going through plain data gives the copy values of its own, without the source's listeners.
    // Everything but name and key is carried over, the colour included, and the copy goes to the
    // end of the list, not next to its source.
    auto data = mapper->toData(*gestures[index]);
    data.name = name;
    data.key = key;
    gestures.push_back(mapper->fromData(data));
    announceChange();
}

void GestureCollection::removeGesture(std::size_t index) {
    if (index >= gestures.size())
        return;
    // Keep the gesture alive through the announcement, so listeners can
    // still unregister from it and its values.
    const auto position = gestures.begin() + static_cast<std::ptrdiff_t>(index);
    std::unique_ptr<Gesture> removed = std::move(*position);
    gestures.erase(position);
    announceChange();
}

void GestureCollection::setGestures(std::vector<std::unique_ptr<Gesture>> replacement) {
    // The list already holds the replacement when listeners are told, yet the old gestures still
    // exist, so references to them can be let go first.
    auto old = std::exchange(gestures, std::move(replacement));
    announceChange();
    destroyBackToFront(old);
}

void GestureCollection::addListener(Listener* listener) {
    listeners.add(listener);
}

void GestureCollection::removeListener(Listener* listener) {
    listeners.remove(listener);
}

void GestureCollection::announceChange() {
    // Cleared before the listeners run, so none reads an index past the end. With three gestures
    // and index 2 selected, removing one leaves size 2: the index becomes empty here and 0 after
    // the notification. An index still in range is left as it is.
    const auto selected = selectedIndex->get();
    if (selected && *selected >= gestures.size())
        selectedIndex->set(std::nullopt);
    listeners.notifyAll([this](Listener& listener) { listener.gesturesChanged(gestures); });
    // Read again because a listener may have selected a gesture meanwhile; that choice stands. An
    // empty list keeps no selection.
    if (!gestures.empty() && !selectedIndex->get())
        selectedIndex->set(std::size_t{0});
}

} // namespace tk::qel::core
