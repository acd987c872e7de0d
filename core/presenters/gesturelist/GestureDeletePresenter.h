#pragma once

#include <memory>

#include "core/presenters/gesturelist/SelectedGestureButtonPresenter.h"

namespace tk::qel::core {

// The delete button: removes the selected gesture with its binauralized file,
// and its sample record when no other gesture uses it (the sample and dry
// files are deleted by the room saver once a room.json without the gesture
// is on disk); then selects the gesture now at the same place, or the new last
// one. The index is first cleared, so its listeners always hear the change.
// Without an open room only the model changes. While another instance holds
// the room (`roomInUse`, the editor state's flag) a gesture with a sound is
// not deleted at all, so that the model and the room's files stay in step; a
// gesture without one has no files and is deleted as usual. The button is
// enabled while the selected index names a gesture. [message thread]
class GestureDeletePresenter final : public SelectedGestureButtonPresenter {
public:
    // Makes the file-name generator, registers with the button, the room and
    // the selected index and pushes the enabled state.
    GestureDeletePresenter(std::unique_ptr<IButton> button,
                           std::unique_ptr<IAppDataDirectory> appData, Room& room,
                           const IValue<bool>& roomInUse, const IModelFactory& factory);

    void clicked() override;
};

} // namespace tk::qel::core
