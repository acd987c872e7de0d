/*
 * Turns a click on Save into either an update of the open room or the making of a new one,
 * stopping or asking first where needed. clicked() reads the name and the sliders once and hands
 * those values down, so a path that waits for an answer still saves what the controls held at the
 * click. The update path changes the room first and undoes that if the write fails, while the
 * new-room path writes to disk first and changes the room last. Only a path that succeeds hides
 * the overlay.
 */
#include "core/presenters/room/RoomSavePresenter.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "core/factory/IModelFactory.h"
#include "core/model/room/Room.h"
#include "core/model/room/RoomState.h"
#include "core/storage/IJsonConverter.h"
#include "core/storage/Uuid.h"
#include "core/views/RoomInUseNotice.h"
#include "core/views/UnsavedRoomQuestion.h"

namespace tk::qel::core {
namespace {

const char* const roomFileName = "room.json";

// A save the disk refused leaves the overlay open with what the user set;
// without a word, Save would seem to do nothing.
void tellNotSaved(IConfirmation& confirmation) {
    confirmation.notify("ROOM NOT SAVED",
                        "QEL could not write the room to disk, so nothing was changed. Check that "
                        "the rooms folder can be written to and that the disk has space, then save "
                        "again.",
                        "OK");
}

} // namespace

RoomSavePresenter::RoomSavePresenter(
    std::unique_ptr<IButton> saveButton, std::unique_ptr<ITextEditor> nameField,
    std::unique_ptr<ISlider> width, std::unique_ptr<ISlider> height, std::unique_ptr<ISlider> depth,
    std::unique_ptr<ISlider> absorption, std::unique_ptr<ISlider> hfDamping,
    std::unique_ptr<ISlider> scattering, std::unique_ptr<ISlider> rt60,
    std::unique_ptr<IAppDataDirectory> appData, std::unique_ptr<IRoomSaver> saver,
    std::unique_ptr<IRoomNameRegistry> names, std::unique_ptr<IConfirmation> confirmation,
    std::unique_ptr<IJsonSerializer> serializer, IShowable& overlay, Room& room,
    IValue<RoomMode>& mode, const IValue<bool>& roomInUse, const IModelFactory& factory)
    : saveButton_(std::move(saveButton))
    , nameField_(std::move(nameField))
    , sliders_{std::move(width),     std::move(height),     std::move(depth), std::move(absorption),
               std::move(hfDamping), std::move(scattering), std::move(rt60)}
    , appData_(std::move(appData))
    , saver_(std::move(saver))
    , names_(std::move(names))
    , confirmation_(std::move(confirmation))
    , converter_(factory.createJsonConverter(std::move(serializer)))
    , overlay_(overlay)
    , room_(room)
    , mode_(mode)
    , roomInUse_(roomInUse) {
    subscriptions_.add(*saveButton_, this);
}

void RoomSavePresenter::clicked() {
    const std::string name = nameField_->getText();
    const RoomProperties properties = sliderValuesOf(sliders_);
    const auto uuid = room_.getUuidValue().get();
    const bool editing = mode_.get() == RoomMode::Edit;

    // Edit mode without an identifier passes this check and ends in leaveForNewRoom(), since there
    // is no open room to update.
    if (editing && uuid && roomInUse_.get()) {
        tellRoomInUse(*confirmation_, "its settings cannot be saved");
        return;
    }
    // The identifier passed is the one to leave out of the search. In new-room mode none is
    // passed, so even the open room's own name is not excepted.
    if (names_->isTaken(name, editing ? uuid : std::nullopt)) {
        confirmation_->notify("NAME ALREADY IN USE",
                              "Another room is already called \"" + name +
                                  "\".\nRooms are told apart by their name, so please give this "
                                  "one a name of its own.",
                              "OK");
        return;
    }
    if (editing && uuid) {
        // A changed name alone, or a room without gestures, goes straight to saving.
        if (room_.getNumGesture() > 0 && properties != roomPropertiesOf(room_)) {
            // The action captures name and properties by value because the locals of clicked() may
            // be gone by the time it runs.
            confirmation_->confirm("CHANGE ROOM PROPERTIES?",
                                   "Are you sure you want to change the room properties? This "
                                   "triggers the re-rendering of all "
                                   "gestures and may take a while.",
                                   "Continue", "Cancel",
                                   [this, name, properties] { saveOpenRoom(name, properties); });
            return;
        }
        saveOpenRoom(name, properties);
        return;
    }
    leaveForNewRoom(name, properties);
}

void RoomSavePresenter::saveOpenRoom(const std::string& name, const RoomProperties& properties) {
    // Reads the identifier and the in-use flag again instead of relying on clicked(), because this
    // may run from the confirmation's action, when either may have changed.
    const auto uuid = room_.getUuidValue().get();
    if (!uuid) {
        createRoom(name, properties);
        return;
    }
    if (roomInUse_.get())
        return;
    // save() takes no arguments, so the room must hold the new values before the call. The old
    // ones are copied first, as they could not be restored otherwise.
    const std::string previousName = room_.getNameValue().get();
    const RoomProperties previous = roomPropertiesOf(room_);
    room_.getNameValue().set(name);
    setRoomProperties(room_, properties);
    if (!saver_->save()) {
        // The file kept its previous content; so does the room.
        room_.getNameValue().set(previousName);
        setRoomProperties(room_, previous);
        tellNotSaved(*confirmation_);
        return;
    }
    overlay_.setVisible(false);
}

void RoomSavePresenter::leaveForNewRoom(const std::string& name, const RoomProperties& properties) {
    // The open room has to be written before createRoom(), which replaces its settings and clears
    // its gestures in memory.
    if (writeOpenRoomIfHeld()) {
        createRoom(name, properties);
        return;
    }
    askToLeaveUnsavedRoom(*confirmation_,
                          [this, name, properties] { createRoom(name, properties); });
}

void RoomSavePresenter::createRoom(const std::string& name, const RoomProperties& properties) {
    const auto uuid = drawFreeIdentifier();
    // Nothing needs removing when this fails: either no identifier was found or the folder was not
    // made.
    if (!uuid || !appData_->createSubdirectory(*uuid)) {
        tellNotSaved(*confirmation_);
        return;
    }
    // One state serves both the file and the room below, so the two cannot differ in their
    // settings.
    const RoomState state = newRoomState(name, properties);
    if (!appData_->writeFile(*uuid, roomFileName, converter_->toJson(state))) {
        // Removes the folder just made, so that a failed write does not leave one behind for a
        // room that was never created.
        appData_->deleteSubdirectory(*uuid);
        tellNotSaved(*confirmation_);
        return;
    }
    // From here on no step is checked for failure, which is why both disk steps come first. With
    // the identifier set last, whatever reacts to it finds the new settings in place and the old
    // gestures gone.
    room_.setSettings(state);
    room_.clear();
    room_.getUuidValue().set(*uuid);
    overlay_.setVisible(false);
}

bool RoomSavePresenter::writeOpenRoomIfHeld() {
    const auto uuid = room_.getUuidValue().get();
    // True here means that nothing had to be written, so the caller goes on without a question.
    if (!uuid || roomInUse_.get())
        return true;
    return saver_->save();
}

std::optional<std::string> RoomSavePresenter::drawFreeIdentifier() {
    // The folders are listed once, and each draw is compared with that same list.
    const std::vector<std::string> existing = appData_->listSubdirectories();
    for (int attempt = 0; attempt < kIdentifierAttempts; ++attempt) {
        std::string uuid = generateUuid();
        if (std::find(existing.begin(), existing.end(), uuid) == existing.end())
            return uuid;
    }
    // Reached after attempts 0 to 7 have all hit an existing name; createRoom() then reports the
    // room as not saved.
    return std::nullopt;
}

// Out of line: IJsonConverter is complete only here.
RoomSavePresenter::~RoomSavePresenter() = default;

} // namespace tk::qel::core
