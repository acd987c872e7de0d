/*
 * Prepares the room editor for one of two menu commands and then shows it. Both branches of
 * selectionChanged() set the mode, then the name, then the sliders, and meet at the overlay call,
 * so the editor appears already filled in. Each branch turns its source, the open room or a
 * preset, into the same room properties for setSliderValues().
 */
#include "core/presenters/room/RoomComponentVisibilityPresenter.h"

#include <string>
#include <utility>

#include "core/factory/IModelFactory.h"
#include "core/model/room/Room.h"
#include "core/presets/IRoomPresetCatalog.h"
#include "core/presets/RoomSizePreset.h"

namespace tk::qel::core {

RoomComponentVisibilityPresenter::RoomComponentVisibilityPresenter(
    std::unique_ptr<IComboBox> roomMenu, std::unique_ptr<ITextEditor> nameField,
    std::unique_ptr<ISlider> width, std::unique_ptr<ISlider> height, std::unique_ptr<ISlider> depth,
    std::unique_ptr<ISlider> absorption, std::unique_ptr<ISlider> hfDamping,
    std::unique_ptr<ISlider> scattering, std::unique_ptr<ISlider> rt60, IShowable& overlay,
    const Room& room, IValue<RoomMode>& mode, const IModelFactory& factory)
    : roomMenu_(std::move(roomMenu))
    , nameField_(std::move(nameField))
    , sliders_{std::move(width),     std::move(height),     std::move(depth), std::move(absorption),
               std::move(hfDamping), std::move(scattering), std::move(rt60)}
    , presets_(factory.createRoomPresetCatalog())
    , overlay_(overlay)
    , room_(room)
    , mode_(mode) {
    // Nothing is filled in at construction; the fields are first written when a menu entry is
    // chosen.
    subscriptions_.add(*roomMenu_, this);
}

void RoomComponentVisibilityPresenter::selectionChanged(int id) {
    if (id == kEditRoomId) {
        // With no room open there are no settings to edit: a room edited
        // then would exist only in memory.
        if (!room_.getUuidValue().get())
            return;
        mode_.set(RoomMode::Edit);
        nameField_->setText(room_.getNameValue().get());
        setSliderValues(sliders_, roomPropertiesOf(room_));
    } else if (id == kNewRoomId) {
        mode_.set(RoomMode::New);
        nameField_->setText(std::string());
        // If the catalogue has no settings for Studio, the sliders keep their present values and
        // the editor still opens in the new-room mode with an empty name.
        if (const auto studio = presets_->settingsFor(RoomSizePreset::Studio))
            setSliderValues(sliders_, roomPropertiesOf(*studio));
    } else {
        // Leaves before the overlay call, so other menu entries do not open the editor.
        return;
    }
    overlay_.setVisible(true);
}

// Out of line: IRoomPresetCatalog is complete only here.
RoomComponentVisibilityPresenter::~RoomComponentVisibilityPresenter() = default;

} // namespace tk::qel::core
