#pragma once

#include <memory>
#include <optional>
#include <string>

#include "core/model/room/RoomMode.h"
#include "core/values/IValue.h"

namespace tk::qel::core {

class IAppDataDirectory;
class IButton;
class IComboBox;
class IConfirmation;
class IEnableable;
class IJsonSerializer;
class ILabel;
class IPresenter;
class IRoomCreator;
class IRoomNameRegistry;
class IRoomSaver;
class IRoomVisual;
class ISampleContent;
class IShowable;
class ISlider;
class ISoundfileImporter;
class ITextEditor;
class IToggle;
class Room;

// The room editor and the first-run offer.
class IRoomFactory {
public:
    virtual ~IRoomFactory() = default;

    // The room editor. Sliders come in the editor's order: width, height, depth,
    // absorption, HF damping, scattering, RT60. Each operation that makes a
    // catalogue or converter for its product hands it a default Factory.
    virtual std::unique_ptr<IPresenter> createRoomComponentVisibilityPresenter(
        std::unique_ptr<IComboBox> roomMenu, std::unique_ptr<ITextEditor> nameField,
        std::unique_ptr<ISlider> width, std::unique_ptr<ISlider> height,
        std::unique_ptr<ISlider> depth, std::unique_ptr<ISlider> absorption,
        std::unique_ptr<ISlider> hfDamping, std::unique_ptr<ISlider> scattering,
        std::unique_ptr<ISlider> rt60, IShowable& overlay, const Room& room,
        IValue<RoomMode>& mode) const = 0;
    // `saver` writes the open room's room.json, `serializer` a new room's;
    // roomInUse is the editor state's flag (a room another instance holds is
    // never written).
    virtual std::unique_ptr<IPresenter> createRoomSavePresenter(
        std::unique_ptr<IButton> saveButton, std::unique_ptr<ITextEditor> nameField,
        std::unique_ptr<ISlider> width, std::unique_ptr<ISlider> height,
        std::unique_ptr<ISlider> depth, std::unique_ptr<ISlider> absorption,
        std::unique_ptr<ISlider> hfDamping, std::unique_ptr<ISlider> scattering,
        std::unique_ptr<ISlider> rt60, std::unique_ptr<IAppDataDirectory> appData,
        std::unique_ptr<IRoomSaver> saver, std::unique_ptr<IRoomNameRegistry> names,
        std::unique_ptr<IConfirmation> confirmation, std::unique_ptr<IJsonSerializer> serializer,
        IShowable& overlay, Room& room, IValue<RoomMode>& mode,
        const IValue<bool>& roomInUse) const = 0;
    virtual std::unique_ptr<IPresenter>
    createRoomSizePresenter(std::unique_ptr<ISlider> width, std::unique_ptr<ISlider> height,
                            std::unique_ptr<ISlider> depth,
                            std::unique_ptr<IRoomVisual> preview) const = 0;
    virtual std::unique_ptr<IPresenter> createWallMaterialPresenter(
        std::unique_ptr<IComboBox> material, std::unique_ptr<ISlider> absorption,
        std::unique_ptr<ISlider> hfDamping, std::unique_ptr<ISlider> scattering,
        std::unique_ptr<ISlider> rt60) const = 0;
    virtual std::unique_ptr<IPresenter>
    createRoomSizePresetPresenter(std::unique_ptr<IComboBox> sizePreset,
                                  std::unique_ptr<ISlider> width, std::unique_ptr<ISlider> height,
                                  std::unique_ptr<ISlider> depth) const = 0;
    virtual std::unique_ptr<IPresenter> createRoomPresetMaterialPresenter(
        std::unique_ptr<IComboBox> sizePreset, std::unique_ptr<ISlider> absorption,
        std::unique_ptr<ISlider> hfDamping, std::unique_ptr<ISlider> scattering,
        std::unique_ptr<ISlider> rt60) const = 0;
    virtual std::unique_ptr<IPresenter>
    createRoomModeLabelPresenter(std::unique_ptr<ILabel> title, IValue<RoomMode>& mode) const = 0;
    // The first-run offer, writing the room through `saver`; roomInUse is the
    // editor state's flag.
    virtual std::unique_ptr<IPresenter> createSampleGesturePresenter(
        std::unique_ptr<IShowable> offer, std::unique_ptr<IToggle> toggle,
        std::unique_ptr<IButton> confirm, std::unique_ptr<IAppDataDirectory> appData,
        std::unique_ptr<IRoomSaver> saver, std::unique_ptr<ISampleContent> sampleContent,
        std::unique_ptr<ISoundfileImporter> importer, Room& room,
        const IValue<bool>& roomInUse) const = 0;
    // Does all its work in its constructor.
    virtual std::unique_ptr<IPresenter>
    createInitialRoomPresenter(IShowable& roomEditor, std::unique_ptr<IRoomCreator> creator,
                               std::unique_ptr<IRoomNameRegistry> names, IValue<RoomMode>& mode,
                               IValue<std::optional<std::string>>& roomUuid) const = 0;
    virtual std::unique_ptr<IPresenter>
    createRoomCancelEnablePresenter(std::unique_ptr<IEnableable> cancelButton,
                                    IValue<std::optional<std::string>>& roomUuid) const = 0;
    virtual std::unique_ptr<IPresenter>
    createRoomSaveEnablePresenter(std::unique_ptr<IEnableable> saveButton,
                                  std::unique_ptr<ITextEditor> nameField) const = 0;
};

// The process-wide Factory seen through this group (stateless: any thread
// may use it).
const IRoomFactory& roomFactory();

} // namespace tk::qel::core
