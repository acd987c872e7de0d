/*
 * Copies the selected gesture in a fixed order: checks that can still refuse, then everything read
 * from the original, then the change to the room, then the dry file, clip and selection. A refusal
 * before duplicateGesture() therefore leaves model and files untouched.
 */
#include "core/presenters/gesturelist/GestureDuplicatePresenter.h"

#include <utility>

#include "core/factory/IModelFactory.h"
#include "core/model/gesture/Gesture.h"
#include "core/model/gesture/IGestureKeyFinder.h"
#include "core/model/room/Room.h"
#include "core/platform/IAppDataDirectory.h"
#include "core/storage/GestureDryFileName.h"
#include "core/storage/IFileNameGenerator.h"
#include "core/storage/Utf8.h"

namespace tk::qel::core {

GestureDuplicatePresenter::GestureDuplicatePresenter(std::unique_ptr<IButton> button,
                                                     std::unique_ptr<IAppDataDirectory> appData,
                                                     Room& room, const IValue<bool>& roomInUse,
                                                     const IModelFactory& factory)
    : SelectedGestureButtonPresenter(std::move(button), std::move(appData), room, roomInUse,
                                     factory)
    , keyFinder_(factory.createGestureKeyFinder()) {
    // Must run here, once keyFinder_ exists: canAct() uses it, and during the base constructor a
    // virtual call would not reach this class's override.
    pushEnabled();
}

// Out of line: the key finder's type is complete only here.
GestureDuplicatePresenter::~GestureDuplicatePresenter() = default;

void GestureDuplicatePresenter::clicked() {
    const auto selected = selectedGesture();
    if (!selected)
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
        cutToUtf8ByteLength(original.getNameValue().get(), kKeptNameBytes) + " copy";

    // Names and clip are taken before the room's list changes, so nothing after duplicateGesture()
    // uses the reference to the original.
    const std::string oldDryName = gestureDryFileName(*fileNames_, original);
    const std::string newDryName = gestureDryFileName(*fileNames_, original, *key);
    const std::shared_ptr<const AudioClip> dryClip = original.getAudioCache();

    const std::size_t countBefore = room_.getNumGesture();
    room_.duplicateGesture(index, name, *key);
    const std::size_t count = room_.getNumGesture();
    // The copy is taken to be the last gesture, which holds only if the list grew by one: with 3
    // gestures before, count must be 4 and the copy is at index 3. Otherwise no file, clip or
    // selection is touched.
    if (count != countBefore + 1)
        return;

    if (copiesFile)
        appData_->copyDryFile(*uuid, appData_->getDryFilePath(*uuid, oldDryName), newDryName);
    if (dryClip)
        room_.getGesture(count - 1).setAudioCache(dryClip);
    // Set last, so the selection's listeners run after the clip has been handed over.
    selectedIndex_.set(count - 1);
}

bool GestureDuplicatePresenter::canAct() const {
    return keyFinder_->closestUnusedKey(room_.getGestureKeys()).has_value();
}

} // namespace tk::qel::core
