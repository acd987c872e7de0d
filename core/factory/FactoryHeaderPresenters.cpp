/*
 * Creates the presenters for the header and for the top-level views and overlays it governs: view
 * mode buttons, labels, notices, the room menu and the visibility of the main areas. Whole views
 * come in as IShowable references because the caller keeps owning them, whereas individual
 * controls and services are moved in. Shared IValue objects for the view mode, the room uuid and
 * the in-use flag connect presenters that otherwise do not know each other.
 */
#include "core/factory/Factory.h"

#include <utility>

#include "core/presenters/header/MainShowablePresenter.h"
#include "core/presenters/header/ManualButtonPresenter.h"
#include "core/presenters/header/NoRoomVisibilityPresenter.h"
#include "core/presenters/header/ObserveShowablePresenter.h"
#include "core/presenters/header/RoomDeletePresenter.h"
#include "core/presenters/header/RoomInUseVisibilityPresenter.h"
#include "core/presenters/header/RoomListPresenter.h"
#include "core/presenters/header/StatusLabelPresenter.h"
#include "core/presenters/header/StorageFaultNoticePresenter.h"
#include "core/presenters/header/TooltipLabelPresenter.h"
#include "core/presenters/header/ViewModeButtonPresenter.h"

namespace tk::qel::core {

// viewMode is the shared current mode and mode is the fixed value for this button. Two buttons
// therefore take two calls with the same viewMode reference and different mode arguments.
std::unique_ptr<IPresenter> Factory::createViewModeButtonPresenter(std::unique_ptr<IButton> button,
                                                                   IValue<ViewMode>& viewMode,
                                                                   ViewMode mode) const {
    return std::make_unique<ViewModeButtonPresenter>(std::move(button), viewMode, mode);
}

std::unique_ptr<IPresenter>
Factory::createManualButtonPresenter(std::unique_ptr<IButton> button,
                                     std::unique_ptr<IManual> manual) const {
    return std::make_unique<ManualButtonPresenter>(std::move(button), std::move(manual));
}

// The faults are raw pointers to values the caller owns, so those values must stay alive while the
// presenter uses them. Width, height and depth share one type, and their order here differs from a
// width, depth, height reading, so a mix-up would go unnoticed by the compiler.
std::unique_ptr<IPresenter> Factory::createStatusLabelPresenter(
    std::unique_ptr<ILabel> label, std::unique_ptr<ITooltipSource> tooltips,
    IValue<ViewMode>& viewMode, IValue<std::optional<std::string>>& roomUuid,
    IValue<std::string>& roomName, IValue<float>& width, IValue<float>& height,
    IValue<float>& depth, std::vector<IValue<std::string>*> faults) const {
    // Moving faults transfers the vector's storage and avoids a copy; the values it points to are
    // not moved or owned.
    return std::make_unique<StatusLabelPresenter>(std::move(label), std::move(tooltips), viewMode,
                                                  roomUuid, roomName, width, height, depth,
                                                  std::move(faults));
}

// Six parameters of the same type follow one another, so their position is the sole thing telling
// an open fault from a lock or save fault. A new fault has to be added at the same place in the
// constructor call.
std::unique_ptr<IPresenter> Factory::createStorageFaultNoticePresenter(
    std::unique_ptr<INotice> notice, IValue<std::string>& openFault, IValue<std::string>& lockFault,
    IValue<std::string>& saveFault, IValue<std::string>& keptAside,
    IValue<std::string>& settingsFault, IValue<std::string>& sampleFault) const {
    return std::make_unique<StorageFaultNoticePresenter>(
        std::move(notice), openFault, lockFault, saveFault, keptAside, settingsFault, sampleFault);
}

// The tooltip source is owned, as in the status label presenter, so the two presenters need
// separate source objects.
std::unique_ptr<IPresenter>
Factory::createTooltipLabelPresenter(std::unique_ptr<ILabel> label,
                                     std::unique_ptr<ITooltipSource> tooltips) const {
    return std::make_unique<TooltipLabelPresenter>(std::move(label), std::move(tooltips));
}

// Needs just the view and the shared mode, in contrast to the observe view's presenter, which also
// handles an overlay.
std::unique_ptr<IPresenter> Factory::createMainShowablePresenter(IShowable& editView,
                                                                 IValue<ViewMode>& viewMode) const {
    return std::make_unique<MainShowablePresenter>(editView, viewMode);
}

// overlayVisible is an IValue that is owned by the presenter, unlike the borrowed viewMode, so the
// caller must not keep using it through the moved pointer.
std::unique_ptr<IPresenter>
Factory::createObserveShowablePresenter(IShowable& observeView,
                                        std::unique_ptr<IValue<bool>> overlayVisible,
                                        IValue<ViewMode>& viewMode) const {
    return std::make_unique<ObserveShowablePresenter>(observeView, std::move(overlayVisible),
                                                      viewMode);
}

// The arguments fall into two groups: controls and services that are moved in, then the borrowed
// editor, mode, room and in-use flag. The mode and room are non-const, so the presenter is able to
// change both.
std::unique_ptr<IPresenter> Factory::createRoomDeletePresenter(
    std::unique_ptr<IComboBox> roomMenu, std::unique_ptr<ITextEditor> nameField,
    std::unique_ptr<IAppDataDirectory> appData, std::unique_ptr<IRoomCatalog> catalog,
    std::unique_ptr<IRoomLoader> loader, IShowable& roomEditor, IValue<RoomMode>& mode, Room& room,
    const IValue<bool>& roomInUse) const {
    return std::make_unique<RoomDeletePresenter>(
        std::move(roomMenu), std::move(nameField), std::move(appData), std::move(catalog),
        std::move(loader), roomEditor, mode, room, roomInUse);
}

// The uuid is const here, though the status label and no-room presenters take it non-const, so
// this presenter cannot write it directly. The room menu is an IRoomMenu and not the IComboBox
// used for room deletion.
std::unique_ptr<IPresenter> Factory::createRoomListPresenter(
    std::unique_ptr<IRoomMenu> menu, std::unique_ptr<IRoomCatalog> catalog,
    std::unique_ptr<IRoomLoader> loader, std::unique_ptr<IRoomSaver> saver,
    std::unique_ptr<IConfirmation> confirmation, const IValue<std::optional<std::string>>& roomUuid,
    const IValue<bool>& roomInUse) const {
    return std::make_unique<RoomListPresenter>(std::move(menu), std::move(catalog),
                                               std::move(loader), std::move(saver),
                                               std::move(confirmation), roomUuid, roomInUse);
}

// Takes the flag as non-const, so a caller holding a const IValue<bool> reference cannot call this
// method.
std::unique_ptr<IPresenter>
Factory::createRoomInUseVisibilityPresenter(IShowable& overlay, IValue<bool>& roomInUse) const {
    return std::make_unique<RoomInUseVisibilityPresenter>(overlay, roomInUse);
}

// The uuid is optional, which lets an absent room be told apart from a room whose uuid is an empty
// string.
std::unique_ptr<IPresenter>
Factory::createNoRoomVisibilityPresenter(IShowable& cover,
                                         IValue<std::optional<std::string>>& roomUuid) const {
    return std::make_unique<NoRoomVisibilityPresenter>(cover, roomUuid);
}

} // namespace tk::qel::core
