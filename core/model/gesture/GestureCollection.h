#pragma once

#include "core/model/gesture/IGestureCollection.h"
#include "core/values/Listeners.h"

namespace tk::qel::core {

class IModelFactory;
class IValueFactory;
class IGestureMapper;

// The ordered gestures of a room (see IGestureCollection).
//
// After every change of the list: a selection at or beyond the new count is
// cleared, the listeners are called over a copy of their list (so they may
// register or unregister during the call; one added then first hears the
// next change), and a non-empty list without a selection selects index 0.
class GestureCollection : public IGestureCollection {
public:
    GestureCollection(const IModelFactory& models, const IValueFactory& values);
    // Forgets the listeners without a call and destroys the gestures, last
    // first.
    ~GestureCollection() override;

    GestureCollection(const GestureCollection&) = delete;
    GestureCollection& operator=(const GestureCollection&) = delete;

    IValue<std::optional<std::size_t>>& getSelectedGestureIndexValue() override;
    const IValue<std::optional<std::size_t>>& getSelectedGestureIndexValue() const override;
    const std::vector<std::unique_ptr<Gesture>>& getGestures() const override;
    std::vector<int> getGestureKeys() const override;
    std::size_t getNumGesture() const override;
    Gesture& getGesture(std::size_t index) override;
    const Gesture& getGesture(std::size_t index) const override;
    void addGesture(const std::string& name, int key) override;
    void duplicateGesture(std::size_t index, const std::string& name, int key) override;
    void removeGesture(std::size_t index) override;
    void setGestures(std::vector<std::unique_ptr<Gesture>> gestures) override;
    void addListener(Listener* listener) override;
    void removeListener(Listener* listener) override;

private:
    void announceChange();

    std::unique_ptr<IGestureMapper> mapper_;
    std::unique_ptr<IValue<std::optional<std::size_t>>> selectedIndex_;
    std::vector<std::unique_ptr<Gesture>> gestures_;
    ListenerList<Listener> listeners_;
};

} // namespace tk::qel::core
