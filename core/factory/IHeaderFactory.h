#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/model/app/ViewMode.h"
#include "core/model/room/RoomMode.h"
#include "core/values/IValue.h"

namespace tk::qel::core {

class IAppDataDirectory;
class IButton;
class IComboBox;
class IConfirmation;
class ILabel;
class IManual;
class INotice;
class IPresenter;
class IRoomCatalog;
class IRoomLoader;
class IRoomMenu;
class IRoomSaver;
class Room;
class IShowable;
class ITextEditor;
class ITooltipSource;

// The header: view mode, manual, status line, room menu, the room-in-use
// notice and the no-room cover.
class IHeaderFactory {
public:
    virtual ~IHeaderFactory() = default;

    virtual std::unique_ptr<IPresenter>
    createViewModeButtonPresenter(std::unique_ptr<IButton> button, IValue<ViewMode>& viewMode,
                                  ViewMode mode) const = 0;
    virtual std::unique_ptr<IPresenter>
    createManualButtonPresenter(std::unique_ptr<IButton> button,
                                std::unique_ptr<IManual> manual) const = 0;
    virtual std::unique_ptr<IPresenter> createStatusLabelPresenter(
        std::unique_ptr<ILabel> label, std::unique_ptr<ITooltipSource> tooltips,
        IValue<ViewMode>& viewMode, IValue<std::optional<std::string>>& roomUuid,
        IValue<std::string>& roomName, IValue<float>& width, IValue<float>& height,
        IValue<float>& depth, std::vector<IValue<std::string>*> faults) const = 0;
    // Tells the user once about each storage fault as it arises.
    virtual std::unique_ptr<IPresenter> createStorageFaultNoticePresenter(
        std::unique_ptr<INotice> notice, IValue<std::string>& openFault,
        IValue<std::string>& lockFault, IValue<std::string>& saveFault,
        IValue<std::string>& keptAside, IValue<std::string>& settingsFault,
        IValue<std::string>& sampleFault) const = 0;
    virtual std::unique_ptr<IPresenter>
    createTooltipLabelPresenter(std::unique_ptr<ILabel> label,
                                std::unique_ptr<ITooltipSource> tooltips) const = 0;
    virtual std::unique_ptr<IPresenter>
    createMainShowablePresenter(IShowable& editView, IValue<ViewMode>& viewMode) const = 0;
    // The presenter owns `overlayVisible`, a view-side value that follows the
    // room overlay's visibility.
    virtual std::unique_ptr<IPresenter>
    createObserveShowablePresenter(IShowable& observeView,
                                   std::unique_ptr<IValue<bool>> overlayVisible,
                                   IValue<ViewMode>& viewMode) const = 0;
    // roomInUse is the editor state's flag: a room another instance holds is
    // never deleted. Deleting the last room empties `room` of its gestures
    // and samples.
    virtual std::unique_ptr<IPresenter> createRoomDeletePresenter(
        std::unique_ptr<IComboBox> roomMenu, std::unique_ptr<ITextEditor> nameField,
        std::unique_ptr<IAppDataDirectory> appData, std::unique_ptr<IRoomCatalog> catalog,
        std::unique_ptr<IRoomLoader> loader, IShowable& roomEditor, IValue<RoomMode>& mode,
        Room& room, const IValue<bool>& roomInUse) const = 0;
    // roomUuid and roomInUse tell a failed save of the open room from one that
    // is not due.
    virtual std::unique_ptr<IPresenter>
    createRoomListPresenter(std::unique_ptr<IRoomMenu> menu, std::unique_ptr<IRoomCatalog> catalog,
                            std::unique_ptr<IRoomLoader> loader, std::unique_ptr<IRoomSaver> saver,
                            std::unique_ptr<IConfirmation> confirmation,
                            const IValue<std::optional<std::string>>& roomUuid,
                            const IValue<bool>& roomInUse) const = 0;
    virtual std::unique_ptr<IPresenter>
    createRoomInUseVisibilityPresenter(IShowable& overlay, IValue<bool>& roomInUse) const = 0;
    // Covers the views while no room is open, so nothing is edited into a
    // room that is not on disk.
    virtual std::unique_ptr<IPresenter>
    createNoRoomVisibilityPresenter(IShowable& cover,
                                    IValue<std::optional<std::string>>& roomUuid) const = 0;
};

// The process-wide Factory seen through this group (stateless: any thread
// may use it).
const IHeaderFactory& headerFactory();

} // namespace tk::qel::core
