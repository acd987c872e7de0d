#include "core/presenters/gesturelist/GestureDuplicatePresenter.h"

#include <utility>

#include "core/IFactory.h"
#include "core/model/Gesture.h"
#include "core/model/IGestureKeyFinder.h"
#include "core/model/Room.h"
#include "core/platform/IAppDataDirectory.h"
#include "core/storage/GestureDryFileName.h"
#include "core/storage/IFileNameGenerator.h"
#include "core/storage/Utf8.h"

namespace tk::qel::core {

GestureDuplicatePresenter::GestureDuplicatePresenter(std::unique_ptr<IButton> button,
                                                     std::unique_ptr<IAppDataDirectory> appData,
                                                     Room& room, const IValue<bool>& roomInUse,
                                                     const IFactory& factory)
    : button_(std::move(button))
    , appData_(std::move(appData))
    , keyFinder_(factory.createGestureKeyFinder())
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

GestureDuplicatePresenter::~GestureDuplicatePresenter() {
    selectedIndex_.removeListener(this);
    room_.removeListener(this);
    button_->removeListener(this);
    fileNames_.reset();
    keyFinder_.reset();
    appData_.reset();
    button_.reset();
}

void GestureDuplicatePresenter::clicked() {
    const auto selected = selectedIndex_.get();
    if (!selected || *selected >= room_.getNumGesture())
        return;
    const auto key = keyFinder_->closestUnusedKey(room_.getGestureKeys());
    if (!key)
        return;
    const std::size_t index = *selected;
    const Gesture& original = room_.getGesture(index);
    const auto uuid = roomUuid_.get();
    const std::string soundfile = original.getSoundfileValue().get();
    const bool copiesFile = uuid && !soundfile.empty();
    if (copiesFile && roomInUse_.get())
        return;
    // Cut at a character boundary: the name goes into room.json, which must
    // stay valid UTF-8.
    const std::string name =
        cutToUtf8ByteLength(original.getNameValue().get(), keptNameBytes) + " copy";

    const std::string oldDryName = gestureDryFileName(*fileNames_, original);
    const std::string newDryName = gestureDryFileName(*fileNames_, original, *key);
    const std::shared_ptr<const AudioClip> dryClip = original.getAudioCache();

    const std::size_t countBefore = room_.getNumGesture();
    room_.duplicateGesture(index, name, *key);
    const std::size_t count = room_.getNumGesture();
    if (count != countBefore + 1)
        return;

    if (copiesFile)
        appData_->copyDryFile(*uuid, appData_->getDryFilePath(*uuid, oldDryName), newDryName);
    if (dryClip)
        room_.getGesture(count - 1).setAudioCache(dryClip);
    selectedIndex_.set(count - 1);
}

void GestureDuplicatePresenter::gesturesChanged(const std::vector<std::unique_ptr<Gesture>>&) {
    pushEnabled();
}

void GestureDuplicatePresenter::valueChanged(std::optional<std::size_t>) {
    pushEnabled();
}

void GestureDuplicatePresenter::pushEnabled() {
    const auto selected = selectedIndex_.get();
    button_->setEnabled(selected && *selected < room_.getNumGesture() &&
                        keyFinder_->closestUnusedKey(room_.getGestureKeys()).has_value());
}

} // namespace tk::qel::core
