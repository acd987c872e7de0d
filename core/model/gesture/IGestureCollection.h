#pragma once

#include "core/values/IValue.h"

#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace tk::qel::core {

class Gesture;

// A room's gestures in order, with the selected index. The position in the
// list is a gesture's index everywhere in the system. Changes inside a
// gesture travel through the gesture's own values; listeners of the
// collection hear only changes of the list itself. [message thread]
class IGestureCollection {
public:
    class Listener {
    public:
        virtual ~Listener() = default;
        // The list changed (add, duplicate, remove or replace); receives the
        // collection's own, current list.
        virtual void gesturesChanged(const std::vector<std::unique_ptr<Gesture>>& gestures) = 0;
    };

    virtual ~IGestureCollection() = default;

    // A position, not an identity: removing a gesture before the selected one
    // passes the selection to the gesture that moves into its place.
    virtual IValue<std::optional<std::size_t>>& getSelectedGestureIndexValue() = 0;
    virtual const IValue<std::optional<std::size_t>>& getSelectedGestureIndexValue() const = 0;
    virtual const std::vector<std::unique_ptr<Gesture>>& getGestures() const = 0;
    // Each gesture's current key, in list order.
    virtual std::vector<int> getGestureKeys() const = 0;
    virtual std::size_t getNumGesture() const = 0;
    // Throws OutOfRangeException "gesture index out of range" for an index at
    // or beyond the count.
    virtual Gesture& getGesture(std::size_t index) = 0;
    virtual const Gesture& getGesture(std::size_t index) const = 0;
    // Appends a new gesture in the palette colour least used so far. The key
    // is trusted: the caller asks the key finder first.
    virtual void addGesture(const std::string& name, int key) = 0;
    // Appends a copy of the gesture at `index` (no clips) with the given name
    // and key; nothing when the index or the key (outside 0..127 or in use)
    // is not valid.
    virtual void duplicateGesture(std::size_t index, const std::string& name, int key) = 0;
    // Announces the removal while the gesture still exists, then destroys it.
    // Nothing for an index at or beyond the count.
    virtual void removeGesture(std::size_t index) = 0;
    // Replaces the whole list, announces it, then destroys the old gestures,
    // last first.
    virtual void setGestures(std::vector<std::unique_ptr<Gesture>> gestures) = 0;
    // Null and an already registered listener are ignored.
    virtual void addListener(Listener* listener) = 0;
    virtual void removeListener(Listener* listener) = 0;
};

} // namespace tk::qel::core
