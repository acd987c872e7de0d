#pragma once

#include <memory>
#include <optional>
#include <string>

#include "core/model/room/RoomMode.h"
#include "core/platform/IAppDataDirectory.h"
#include "core/presenters/room/RoomSliders.h"
#include "core/presets/RoomProperties.h"
#include "core/storage/IJsonSerializer.h"
#include "core/storage/IRoomNameRegistry.h"
#include "core/storage/IRoomSaver.h"
#include "core/values/IPresenter.h"
#include "core/values/IValue.h"
#include "core/values/Subscriptions.h"
#include "core/views/IButton.h"
#include "core/views/IConfirmation.h"
#include "core/views/IShowable.h"
#include "core/views/ISlider.h"
#include "core/views/ITextEditor.h"

namespace tk::qel::core {

class IModelFactory;
class IJsonConverter;
class Room;

// The room editor's Save button. The name field and the seven sliders hold
// the working copy; only Save puts them into the room and on disk.
//
// A click takes the typed name and the slider values and:
// 1. in edit mode, while another instance holds the open room, tells the user
//    and stops: such a room is never written from here;
// 2. shows the name-taken notice and stops when another room has the name
//    (in edit mode the open room's own name is allowed);
// 3. in edit mode, when the room has gestures and a slider differs from the
//    room's value (exactly), asks first, since the gestures render again;
// 4. saves.
// The open room's room.json is written only through the saver (with its
// backup rule); `appData` makes a new room's folder and its first room.json.
// Saving in edit mode sets the name and the values on the room and rewrites
// its room.json; when that write fails the room gets its previous name and
// values back and the overlay stays open. Saving in new-room mode (or in
// edit mode without an open room) first writes the open room's room.json
// unless another instance holds it, so none of its edits are lost (when that
// write fails the user is asked whether to go on); then it makes a folder
// under a fresh identifier and writes the new room's room.json there, and
// only once both exist turns the open room into the new room: every room
// setting set as that file holds it (newRoomState: the name, the slider
// values, every other setting at its initial value, so master gain 0 dB),
// gestures and samples removed, the new identifier last. A failure on the way removes the new
// folder and leaves the open room as it was. A write that fails, in either mode, is told
// ("ROOM NOT SAVED") with the overlay left open as the user set it. A
// successful save hides the overlay.
// [message thread] everything runs synchronously inside the click or the
// confirmation's action.
class RoomSavePresenter final : public IPresenter, public IButton::Listener {
public:
    // The sliders in the editor's order: width, height, depth, absorption, HF
    // damping, scattering, RT60. `serializer` writes a new room's room.json;
    // `roomInUse` is the editor state's flag. Registers with the button. The
    // factory makes the JSON converter and is not kept.
    RoomSavePresenter(std::unique_ptr<IButton> saveButton, std::unique_ptr<ITextEditor> nameField,
                      std::unique_ptr<ISlider> width, std::unique_ptr<ISlider> height,
                      std::unique_ptr<ISlider> depth, std::unique_ptr<ISlider> absorption,
                      std::unique_ptr<ISlider> hfDamping, std::unique_ptr<ISlider> scattering,
                      std::unique_ptr<ISlider> rt60, std::unique_ptr<IAppDataDirectory> appData,
                      std::unique_ptr<IRoomSaver> saver, std::unique_ptr<IRoomNameRegistry> names,
                      std::unique_ptr<IConfirmation> confirmation,
                      std::unique_ptr<IJsonSerializer> serializer, IShowable& overlay, Room& room,
                      IValue<RoomMode>& mode, const IValue<bool>& roomInUse,
                      const IModelFactory& factory);

    ~RoomSavePresenter() override;

    RoomSavePresenter(const RoomSavePresenter&) = delete;
    RoomSavePresenter& operator=(const RoomSavePresenter&) = delete;

    void clicked() override;

    // Identifiers drawn for a new room before giving up when each names an
    // existing folder.
    static constexpr int kIdentifierAttempts = 8;

private:
    void saveOpenRoom(const std::string& name, const RoomProperties& properties);
    // Writes the open room, then creates the new one (asking first when the
    // write failed).
    void leaveForNewRoom(const std::string& name, const RoomProperties& properties);
    void createRoom(const std::string& name, const RoomProperties& properties);
    // Writes the open room's room.json when a room is open and this instance
    // holds it; false only when that write failed.
    bool writeOpenRoomIfHeld();
    std::optional<std::string> drawFreeIdentifier();

    std::unique_ptr<IButton> saveButton_;
    std::unique_ptr<ITextEditor> nameField_;
    RoomSliders sliders_;
    std::unique_ptr<IAppDataDirectory> appData_;
    std::unique_ptr<IRoomSaver> saver_;
    std::unique_ptr<IRoomNameRegistry> names_;
    std::unique_ptr<IConfirmation> confirmation_;
    std::unique_ptr<IJsonConverter> converter_;
    IShowable& overlay_;
    Room& room_;
    IValue<RoomMode>& mode_;
    const IValue<bool>& roomInUse_;
    // Last, so that it unregisters before any other member goes.
    Subscriptions subscriptions_;
};

} // namespace tk::qel::core
