#pragma once

#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/model/gesture/IGestureCollection.h"
#include "core/model/gesture/ISelectedGestureTracker.h"
#include "core/platform/IAppDataDirectory.h"
#include "core/values/IValue.h"
#include "core/values/Listeners.h"

namespace tk::qel::core {

// Watches the room identifier, the gesture list, the selected index and the
// soundfile of the gesture at the selected index (subscribed even while
// empty, so a first import into the selected gesture is noticed). Every
// notification it receives re-resolves the source path and then tells every
// listener once per registration. [message thread]
class SelectedGestureTracker final : public ISelectedGestureTracker,
                                     public IGestureCollection::Listener,
                                     public IValue<std::optional<std::string>>::Listener,
                                     public IValue<std::optional<std::size_t>>::Listener,
                                     public IValue<std::string>::Listener {
public:
    // Registers with the collection, the identifier and the selected index,
    // subscribes to the selected gesture's soundfile and resolves the path.
    SelectedGestureTracker(IGestureCollection& gestures,
                           IValue<std::optional<std::string>>& roomUuid,
                           std::unique_ptr<IAppDataDirectory> appData);
    // Unregisters from the soundfile, the index, the identifier and the
    // collection, in that order; listeners are not told.
    ~SelectedGestureTracker() override;

    SelectedGestureTracker(const SelectedGestureTracker&) = delete;
    SelectedGestureTracker& operator=(const SelectedGestureTracker&) = delete;

    Gesture* getSelectedGesture() const override;
    std::optional<std::string> getRoomUuid() const override;
    std::string getSourcePath() const override;
    void addListener(ISelectedGestureTracker::Listener* listener) override;
    void removeListener(ISelectedGestureTracker::Listener* listener) override;

    void gesturesChanged(const std::vector<std::unique_ptr<Gesture>>& gestures) override;
    void valueChanged(std::optional<std::string> uuid) override;
    void valueChanged(std::optional<std::size_t> index) override;
    void valueChanged(std::string soundfile) override;

private:
    // The gesture at the selected index while a room is open and the index is
    // in range, with or without a sound.
    Gesture* gestureAtSelection() const;
    void resubscribe();
    void update();

    std::unique_ptr<IAppDataDirectory> appData_;
    IGestureCollection& gestures_;
    IValue<std::optional<std::string>>& roomUuid_;
    IValue<std::optional<std::size_t>>& selectedIndex_;
    IValue<std::string>* soundfile_ = nullptr;
    std::string sourcePath_;
    ListenerList<ISelectedGestureTracker::Listener> listeners_;
};

} // namespace tk::qel::core
