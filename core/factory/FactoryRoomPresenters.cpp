/*
 * Creates the presenters for the room editor: field visibility, saving, cancelling, size and wall
 * material controls, presets, the sample gesture offer and the initial room. Controls are passed
 * as unique_ptr, so a slider that several presenters work with needs a separate handle object for
 * each of them. What connects the presenters is the underlying control together with the borrowed
 * room, mode and uuid. Several also get a Factory of their own for creating further objects.
 */
#include "core/factory/Factory.h"

#include <utility>

#include "core/presenters/room/InitialRoomPresenter.h"
#include "core/presenters/room/RoomCancelEnablePresenter.h"
#include "core/presenters/room/RoomComponentVisibilityPresenter.h"
#include "core/presenters/room/RoomModeLabelPresenter.h"
#include "core/presenters/room/RoomPresetMaterialPresenter.h"
#include "core/presenters/room/RoomSaveEnablePresenter.h"
#include "core/presenters/room/RoomSavePresenter.h"
#include "core/presenters/room/RoomSizePresenter.h"
#include "core/presenters/room/RoomSizePresetPresenter.h"
#include "core/presenters/room/SampleGesturePresenter.h"
#include "core/presenters/room/WallMaterialPresenter.h"

namespace tk::qel::core {

// Seven sliders of one type follow each other in the order width, height, depth, absorption,
// hfDamping, scattering, rt60. The compiler cannot catch a swap, so callers and the constructor
// have to keep to this order.
std::unique_ptr<IPresenter> Factory::createRoomComponentVisibilityPresenter(
    std::unique_ptr<IComboBox> roomMenu, std::unique_ptr<ITextEditor> nameField,
    std::unique_ptr<ISlider> width, std::unique_ptr<ISlider> height, std::unique_ptr<ISlider> depth,
    std::unique_ptr<ISlider> absorption, std::unique_ptr<ISlider> hfDamping,
    std::unique_ptr<ISlider> scattering, std::unique_ptr<ISlider> rt60, IShowable& overlay,
    const Room& room, IValue<RoomMode>& mode) const {
    // The room is forwarded as const, so this presenter can read the room but not modify it
    // through this reference.
    return std::make_unique<RoomComponentVisibilityPresenter>(
        std::move(roomMenu), std::move(nameField), std::move(width), std::move(height),
        std::move(depth), std::move(absorption), std::move(hfDamping), std::move(scattering),
        std::move(rt60), overlay, room, mode, Factory());
}

// Starts with the same seven-slider order as the visibility presenter, then adds the services
// needed for saving. Room and mode are non-const here because they are the objects this presenter
// may change, while roomInUse can be read but not set.
std::unique_ptr<IPresenter> Factory::createRoomSavePresenter(
    std::unique_ptr<IButton> saveButton, std::unique_ptr<ITextEditor> nameField,
    std::unique_ptr<ISlider> width, std::unique_ptr<ISlider> height, std::unique_ptr<ISlider> depth,
    std::unique_ptr<ISlider> absorption, std::unique_ptr<ISlider> hfDamping,
    std::unique_ptr<ISlider> scattering, std::unique_ptr<ISlider> rt60,
    std::unique_ptr<IAppDataDirectory> appData, std::unique_ptr<IRoomSaver> saver,
    std::unique_ptr<IRoomNameRegistry> names, std::unique_ptr<IConfirmation> confirmation,
    std::unique_ptr<IJsonSerializer> serializer, IShowable& overlay, Room& room,
    IValue<RoomMode>& mode, const IValue<bool>& roomInUse) const {
    // The owned arguments come first and are moved; overlay, room, mode and roomInUse are passed
    // without std::move because they are references to the caller's objects. Moving them would
    // offer the caller's own state to be emptied.
    return std::make_unique<RoomSavePresenter>(
        std::move(saveButton), std::move(nameField), std::move(width), std::move(height),
        std::move(depth), std::move(absorption), std::move(hfDamping), std::move(scattering),
        std::move(rt60), std::move(appData), std::move(saver), std::move(names),
        std::move(confirmation), std::move(serializer), overlay, room, mode, roomInUse, Factory());
}

// The preview uses IRoomVisual, the interface that the observe view's room presenter also drives,
// but here it is fed by sliders and not by IValue dimensions.
std::unique_ptr<IPresenter>
Factory::createRoomSizePresenter(std::unique_ptr<ISlider> width, std::unique_ptr<ISlider> height,
                                 std::unique_ptr<ISlider> depth,
                                 std::unique_ptr<IRoomVisual> preview) const {
    return std::make_unique<RoomSizePresenter>(std::move(width), std::move(height),
                                               std::move(depth), std::move(preview));
}

// The four sliders are absorption, hfDamping, scattering and rt60. A combo box and four sliders is
// also the signature of createRoomPresetMaterialPresenter, so the two are easily confused; this
// one takes the material menu, the other the size preset menu.
std::unique_ptr<IPresenter> Factory::createWallMaterialPresenter(
    std::unique_ptr<IComboBox> material, std::unique_ptr<ISlider> absorption,
    std::unique_ptr<ISlider> hfDamping, std::unique_ptr<ISlider> scattering,
    std::unique_ptr<ISlider> rt60) const {
    return std::make_unique<WallMaterialPresenter>(std::move(material), std::move(absorption),
                                                   std::move(hfDamping), std::move(scattering),
                                                   std::move(rt60), Factory());
}

// Covers the three dimension sliders of a size preset. The wall sliders belonging to the same
// preset menu are handled by createRoomPresetMaterialPresenter, so a full preset takes both
// presenters.
std::unique_ptr<IPresenter> Factory::createRoomSizePresetPresenter(
    std::unique_ptr<IComboBox> sizePreset, std::unique_ptr<ISlider> width,
    std::unique_ptr<ISlider> height, std::unique_ptr<ISlider> depth) const {
    return std::make_unique<RoomSizePresetPresenter>(
        std::move(sizePreset), std::move(width), std::move(height), std::move(depth), Factory());
}

// Takes the size preset menu and not the material menu, so choosing a preset can reach the wall
// sliders too. It needs its own handle to that menu, since createRoomSizePresetPresenter owns the
// one it was given.
std::unique_ptr<IPresenter> Factory::createRoomPresetMaterialPresenter(
    std::unique_ptr<IComboBox> sizePreset, std::unique_ptr<ISlider> absorption,
    std::unique_ptr<ISlider> hfDamping, std::unique_ptr<ISlider> scattering,
    std::unique_ptr<ISlider> rt60) const {
    return std::make_unique<RoomPresetMaterialPresenter>(
        std::move(sizePreset), std::move(absorption), std::move(hfDamping), std::move(scattering),
        std::move(rt60), Factory());
}

// The title follows the borrowed mode value, which other room presenters here also receive.
std::unique_ptr<IPresenter> Factory::createRoomModeLabelPresenter(std::unique_ptr<ILabel> title,
                                                                  IValue<RoomMode>& mode) const {
    return std::make_unique<RoomModeLabelPresenter>(std::move(title), mode);
}

// The offer is an owned IShowable, unlike the borrowed overlay and roomEditor in this group. The
// presenter also owns the saver, sample content and importer, and works on the caller's room.
std::unique_ptr<IPresenter> Factory::createSampleGesturePresenter(
    std::unique_ptr<IShowable> offer, std::unique_ptr<IToggle> toggle,
    std::unique_ptr<IButton> confirm, std::unique_ptr<IAppDataDirectory> appData,
    std::unique_ptr<IRoomSaver> saver, std::unique_ptr<ISampleContent> sampleContent,
    std::unique_ptr<ISoundfileImporter> importer, Room& room, const IValue<bool>& roomInUse) const {
    return std::make_unique<SampleGesturePresenter>(
        std::move(offer), std::move(toggle), std::move(confirm), std::move(appData),
        std::move(saver), std::move(sampleContent), std::move(importer), room, roomInUse);
}

// Mode and uuid are both non-const references, and the uuid is optional, so an editor without a
// room yet can be expressed as an empty optional.
std::unique_ptr<IPresenter>
Factory::createInitialRoomPresenter(IShowable& roomEditor, std::unique_ptr<IRoomCreator> creator,
                                    std::unique_ptr<IRoomNameRegistry> names,
                                    IValue<RoomMode>& mode,
                                    IValue<std::optional<std::string>>& roomUuid) const {
    return std::make_unique<InitialRoomPresenter>(roomEditor, std::move(creator), std::move(names),
                                                  mode, roomUuid);
}

// Depends on the uuid alone, so a missing room can be recognised without looking at the Room
// object.
std::unique_ptr<IPresenter>
Factory::createRoomCancelEnablePresenter(std::unique_ptr<IEnableable> cancelButton,
                                         IValue<std::optional<std::string>>& roomUuid) const {
    return std::make_unique<RoomCancelEnablePresenter>(std::move(cancelButton), roomUuid);
}

// Works from the name field and not from the room, so it can react to text that has not been
// saved. The button comes in as IEnableable, separate from the IButton handle that the save
// presenter owns.
std::unique_ptr<IPresenter>
Factory::createRoomSaveEnablePresenter(std::unique_ptr<IEnableable> saveButton,
                                       std::unique_ptr<ITextEditor> nameField) const {
    return std::make_unique<RoomSaveEnablePresenter>(std::move(saveButton), std::move(nameField));
}

} // namespace tk::qel::core
