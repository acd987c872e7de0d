#pragma once

#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/model/gesture/IGestureCollection.h"
#include "core/platform/IAppDataDirectory.h"
#include "core/values/IPresenter.h"
#include "core/values/IValue.h"
#include "core/views/IButton.h"

namespace tk::qel::core {

class IModelFactory;
class IFileNameGenerator;
class Room;

// What the gesture list's delete and duplicate buttons share: the button, the
// room's files, the file-name generator and the room-in-use flag, and an
// enabled state pushed at construction and on every change of the list or the
// selected index (enabled while the selected index names a gesture and
// canAct() agrees). [message thread]
class SelectedGestureButtonPresenter : public IPresenter,
                                       public IButton::Listener,
                                       public IGestureCollection::Listener,
                                       public IValue<std::optional<std::size_t>>::Listener {
public:
    // Unregisters in reverse order, then deletes what it owns, last field
    // first.
    ~SelectedGestureButtonPresenter() override;

    SelectedGestureButtonPresenter(const SelectedGestureButtonPresenter&) = delete;
    SelectedGestureButtonPresenter& operator=(const SelectedGestureButtonPresenter&) = delete;

    void gesturesChanged(const std::vector<std::unique_ptr<Gesture>>& gestures) final;
    void valueChanged(std::optional<std::size_t> index) final;

protected:
    // Makes the file-name generator and registers with the button, the room
    // and the selected index. The derived class pushes the enabled state once
    // it is built.
    SelectedGestureButtonPresenter(std::unique_ptr<IButton> button,
                                   std::unique_ptr<IAppDataDirectory> appData, Room& room,
                                   const IValue<bool>& roomInUse, const IModelFactory& factory);

    // The selected index when it names a gesture.
    std::optional<std::size_t> selectedGesture() const;
    void pushEnabled();

    std::unique_ptr<IButton> button_;
    std::unique_ptr<IAppDataDirectory> appData_;
    std::unique_ptr<IFileNameGenerator> fileNames_;
    Room& room_;
    IValue<std::optional<std::string>>& roomUuid_;
    IValue<std::optional<std::size_t>>& selectedIndex_;
    const IValue<bool>& roomInUse_;

private:
    // A further condition for the enabled state, beyond a selected gesture.
    virtual bool canAct() const { return true; }
};

} // namespace tk::qel::core
