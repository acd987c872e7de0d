#include "core/presenters/gesturelist/GestureDeletePresenter.h"

#include <algorithm>
#include <utility>

#include "core/model/gesture/Gesture.h"
#include "core/model/room/Room.h"
#include "core/platform/IAppDataDirectory.h"
#include "core/storage/IFileNameGenerator.h"

namespace tk::qel::core {

GestureDeletePresenter::GestureDeletePresenter(std::unique_ptr<IButton> button,
                                               std::unique_ptr<IAppDataDirectory> appData,
                                               Room& room, const IValue<bool>& roomInUse,
                                               const IModelFactory& factory)
    : SelectedGestureButtonPresenter(std::move(button), std::move(appData), room, roomInUse,
                                     factory) {
    pushEnabled();
}

void GestureDeletePresenter::clicked() {
    const auto selected = selectedGesture();
    if (!selected)
        return;
    const std::size_t index = *selected;
    const Gesture& gesture = room_.getGesture(index);
    const std::string soundfile = gesture.getSoundfileValue().get();
    const auto uuid = roomUuid_.get();

    // The file names depend on the gesture, so they are taken while it exists.
    const bool hasFiles = uuid && !soundfile.empty();
    if (hasFiles && roomInUse_.get())
        return;
    std::string binauralizedName;
    if (hasFiles) {
        binauralizedName = fileNames_->makeBinauralizedFileName(gesture, room_);
    }

    room_.removeGesture(index);

    if (hasFiles) {
        // The render is derived and goes now. The sample and dry files stay
        // until a room.json without the gesture is on disk, so that a crash
        // in between leaves a whole room: the room saver deletes them then.
        appData_->deleteBinauralizedFile(*uuid, binauralizedName);
        // A sound still used by a duplicate stays, with its record.
        if (room_.getReferenceCount(soundfile) == 0)
            room_.removeSample(soundfile);
    }

    selectedIndex_.set(std::nullopt);
    const std::size_t count = room_.getNumGesture();
    if (count > 0)
        selectedIndex_.set(std::min(index, count - 1));
}

} // namespace tk::qel::core
