#include "core/presenters/gesturelist/GestureEditPresenter.h"

#include <cstddef>
#include <utility>

#include "core/factory/IModelFactory.h"
#include "core/model/gesture/Gesture.h"
#include "core/model/gesture/IGestureKeyFinder.h"
#include "core/model/room/Room.h"
#include "core/platform/IAppDataDirectory.h"
#include "core/storage/GestureDryFileName.h"
#include "core/storage/IFileNameGenerator.h"

namespace tk::qel::core {

GestureEditPresenter::GestureEditPresenter(IGestureTable& table,
                                           std::unique_ptr<IAppDataDirectory> appData, Room& room,
                                           const IValue<bool>& roomInUse,
                                           const IModelFactory& factory)
    : table_(table)
    , appData_(std::move(appData))
    , keyFinder_(factory.createGestureKeyFinder())
    , fileNames_(factory.createFileNameGenerator())
    , room_(room)
    , roomInUse_(roomInUse) {
    subscriptions_.add(table_, this);
}

bool GestureEditPresenter::isRow(int row) const {
    return row >= 0 && static_cast<std::size_t>(row) < room_.getNumGesture();
}

void GestureEditPresenter::gestureNameEdited(int row, const std::string& name) {
    if (!isRow(row) || name.empty() || name.size() > kMaxNameBytes)
        return;
    room_.getGesture(static_cast<std::size_t>(row)).getNameValue().set(name);
}

void GestureEditPresenter::gestureKeyEdited(int row, int key) {
    if (!isRow(row))
        return;
    const auto index = static_cast<std::size_t>(row);
    if (!keyFinder_->isKeyAssignable(room_.getGestureKeys(), index, key))
        return;
    Gesture& gesture = room_.getGesture(index);
    if (gesture.getKeyValue().get() == key)
        return;
    if (!moveDryFile(gesture, key))
        return;
    gesture.getKeyValue().set(key);
}

// The dry file's name contains the key. Without a room or a sound there is
// nothing to move, which counts as done; a room another instance holds is
// not touched, which counts as failed.
bool GestureEditPresenter::moveDryFile(const Gesture& gesture, int newKey) {
    const auto uuid = room_.getUuidValue().get();
    if (!uuid || gesture.getSoundfileValue().get().empty())
        return true;
    if (roomInUse_.get())
        return false;
    const std::string oldName = gestureDryFileName(*fileNames_, gesture);
    const std::string newName = gestureDryFileName(*fileNames_, gesture, newKey);
    // The old file stays until a room.json naming the new key is on disk:
    // the room saver deletes it then.
    return appData_->copyDryFile(*uuid, appData_->getDryFilePath(*uuid, oldName), newName);
}

void GestureEditPresenter::gestureColorEdited(int row, const std::string& color) {
    if (isRow(row))
        room_.getGesture(static_cast<std::size_t>(row)).getColorValue().set(color);
}

// Selection and drops are answered by the selection and drop presenters.

GestureEditPresenter::~GestureEditPresenter() = default;

} // namespace tk::qel::core
