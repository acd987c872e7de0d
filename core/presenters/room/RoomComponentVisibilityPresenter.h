#pragma once

#include <memory>

#include "core/model/room/RoomMode.h"
#include "core/presenters/room/RoomSliders.h"
#include "core/presets/RoomProperties.h"
#include "core/values/IPresenter.h"
#include "core/values/IValue.h"
#include "core/values/Subscriptions.h"
#include "core/views/IComboBox.h"
#include "core/views/IShowable.h"
#include "core/views/ISlider.h"
#include "core/views/ITextEditor.h"

namespace tk::qel::core {

class IModelFactory;
class IRoomPresetCatalog;
class Room;

// Opens the room editor from the header's room menu: "Edit Room" (id 3) sets
// the edit mode and fills the name field and the seven sliders with the open
// room's name and values, and does nothing while no room is open; "New
// Room" (id 1) sets the new-room mode, empties the name field and puts the
// sliders on the Studio preset with its wall material. Then the overlay
// shows. The sliders report their changes, so the
// preset, material and preview presenters follow at once. Every other id is
// left to the room menu presenters. [message thread]
class RoomComponentVisibilityPresenter final : public IPresenter, public IComboBox::Listener {
public:
    // The sliders in the editor's order: width, height, depth, absorption, HF
    // damping, scattering, RT60. Registers with the room menu. The factory
    // makes the preset catalogue and is not kept.
    RoomComponentVisibilityPresenter(
        std::unique_ptr<IComboBox> roomMenu, std::unique_ptr<ITextEditor> nameField,
        std::unique_ptr<ISlider> width, std::unique_ptr<ISlider> height,
        std::unique_ptr<ISlider> depth, std::unique_ptr<ISlider> absorption,
        std::unique_ptr<ISlider> hfDamping, std::unique_ptr<ISlider> scattering,
        std::unique_ptr<ISlider> rt60, IShowable& overlay, const Room& room, IValue<RoomMode>& mode,
        const IModelFactory& factory);

    ~RoomComponentVisibilityPresenter() override;

    RoomComponentVisibilityPresenter(const RoomComponentVisibilityPresenter&) = delete;
    RoomComponentVisibilityPresenter& operator=(const RoomComponentVisibilityPresenter&) = delete;

    void selectionChanged(int id) override;

    static constexpr int kNewRoomId = 1;
    static constexpr int kEditRoomId = 3;

private:
    std::unique_ptr<IComboBox> roomMenu_;
    std::unique_ptr<ITextEditor> nameField_;
    RoomSliders sliders_;
    std::unique_ptr<IRoomPresetCatalog> presets_;
    IShowable& overlay_;
    const Room& room_;
    IValue<RoomMode>& mode_;
    // Last, so that it unregisters before any other member goes.
    Subscriptions subscriptions_;
};

} // namespace tk::qel::core
