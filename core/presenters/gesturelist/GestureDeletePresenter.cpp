#include "core/presenters/gesturelist/GestureDeletePresenter.h"

#include <algorithm>
#include <utility>

#include "core/IFactory.h"
#include "core/model/Gesture.h"
#include "core/model/Room.h"
#include "core/platform/IAppDataDirectory.h"
#include "core/storage/GestureDryFileName.h"
#include "core/storage/IFileNameGenerator.h"

namespace tk::qel::core {

GestureDeletePresenter::GestureDeletePresenter(std::unique_ptr<IButton> button,
                                               std::unique_ptr<IAppDataDirectory> appData,
                                               Room& room, const IValue<bool>& roomInUse,
                                               const IFactory& factory)
    : button_(std::move(button))
    , appData_(std::move(appData))
    , fileNames_(factory.createFileNameGenerator())
    , room_(room)
    , roomUuid_(room.getUuidValue())
    , selectedIndex_(room.getSelectedGestureIndexValue())
    , roomInUse_(roomInUse) {
    button_->addListener(this);
    room_.addListener(this);
    selectedIndex_.addListener(this);
    pushEnabled();
}

GestureDeletePresenter::~GestureDeletePresenter() {
    selectedIndex_.removeListener(this);
    room_.removeListener(this);
    button_->removeListener(this);
    fileNames_.reset();
    appData_.reset();
    button_.reset();
}

void GestureDeletePresenter::clicked() {
    const auto selected = selectedIndex_.get();
    if (!selected || *selected >= room_.getNumGesture())
        return;
    const std::size_t index = *selected;
    const Gesture& gesture = room_.getGesture(index);
    const std::string soundfile = gesture.getSoundfileValue().get();
    const auto uuid = roomUuid_.get();

    // The file names depend on the gesture, so they are taken while it exists.
    const bool hasFiles = uuid && !soundfile.empty();
    if (hasFiles && roomInUse_.get())
        return;
    std::string dryName;
    std::string binauralizedName;
    if (hasFiles) {
        dryName = gestureDryFileName(*fileNames_, gesture);
        binauralizedName = fileNames_->makeBinauralizedFileName(gesture, room_);
    }

    room_.removeGesture(index);

    if (hasFiles) {
        appData_->deleteDryFile(*uuid, dryName);
        appData_->deleteBinauralizedFile(*uuid, binauralizedName);
        // A sound still used by a duplicate stays, with its record.
        if (room_.getReferenceCount(soundfile) == 0) {
            appData_->deleteSampleFile(*uuid, soundfile);
            room_.removeSample(soundfile);
        }
    }

    selectedIndex_.set(std::nullopt);
    const std::size_t count = room_.getNumGesture();
    if (count > 0)
        selectedIndex_.set(std::min(index, count - 1));
}

void GestureDeletePresenter::gesturesChanged(const std::vector<std::unique_ptr<Gesture>>&) {
    pushEnabled();
}

void GestureDeletePresenter::valueChanged(std::optional<std::size_t>) {
    pushEnabled();
}

void GestureDeletePresenter::pushEnabled() {
    const auto selected = selectedIndex_.get();
    button_->setEnabled(selected && *selected < room_.getNumGesture());
}

} // namespace tk::qel::core
