/*
 * Declares the abstract operations that build the presenters of the gesture list: adding,
 * filtering, selecting, editing, state display and soundfile drops. Several presenters are
 * attached to the same table and the same room, and each covers one concern, so the list's
 * behaviour is the sum of the presenters the caller creates and keeps. The room is the shared
 * model, and selection travels through a separate index value.
 */
#pragma once

#include <cstddef>
#include <memory>
#include <optional>

#include "core/values/IValue.h"

namespace tk::qel::core {

class GestureLoadStates;
class GestureRenderStates;
class IAppDataDirectory;
class IButton;
class IGestureLoadStates;
class IGestureRenderStates;
class IGestureTable;
class IGestureVisibility;
class ILabel;
class INotice;
class IPresenter;
class ISoundfileImporter;
class ITextEditor;
class Room;

// The gesture list.
class IGestureListFactory {
public:
    virtual ~IGestureListFactory() = default;

    virtual std::unique_ptr<IPresenter> createGestureAddPresenter(std::unique_ptr<IButton> button,
                                                                  Room& room) const = 0;
    virtual std::unique_ptr<IPresenter> createGestureTablePresenter(IGestureTable& table,
                                                                    Room& room) const = 0;
    virtual std::unique_ptr<IPresenter>
    createGestureFilterPresenter(std::unique_ptr<ITextEditor> searchBox,
                                 IGestureVisibility& visibility, Room& room) const = 0;
    virtual std::unique_ptr<IPresenter>
    createGestureSlotCountPresenter(std::unique_ptr<ILabel> label, Room& room) const = 0;
    // View and states are both borrowed, so the presenter must go before either of them, and
    // before the room.
    virtual std::unique_ptr<IPresenter>
    createGestureRenderStatePresenter(IGestureRenderStates& view, Room& room,
                                      GestureRenderStates& states) const = 0;
    virtual std::unique_ptr<IPresenter>
    createGestureLoadStatePresenter(IGestureLoadStates& view, Room& room,
                                    GestureLoadStates& states) const = 0;
    // An empty optional stands for no selection. A plain index couldn't express that, because 0 is
    // already the first position.
    virtual std::unique_ptr<IPresenter>
    createGestureSelectionPresenter(IGestureTable& table,
                                    IValue<std::optional<std::size_t>>& selectedIndex) const = 0;
    // roomInUse is the editor state's flag: while it is set, the delete,
    // duplicate, key edit and drop that would write or delete a file of the
    // room are refused whole (the drop with a notice).
    virtual std::unique_ptr<IPresenter>
    createGestureDeletePresenter(std::unique_ptr<IButton> button,
                                 std::unique_ptr<IAppDataDirectory> appData, Room& room,
                                 const IValue<bool>& roomInUse) const = 0;
    // appData is a unique_ptr here as in the delete and edit operations, so each of these
    // presenters needs its own directory object.
    virtual std::unique_ptr<IPresenter>
    createGestureDuplicatePresenter(std::unique_ptr<IButton> button,
                                    std::unique_ptr<IAppDataDirectory> appData, Room& room,
                                    const IValue<bool>& roomInUse) const = 0;
    virtual std::unique_ptr<IPresenter>
    createGestureEditPresenter(IGestureTable& table, std::unique_ptr<IAppDataDirectory> appData,
                               Room& room, const IValue<bool>& roomInUse) const = 0;
    // Only this one of the four guarded operations is given a notice, so it alone can tell the
    // user why nothing happened. The importer moves in with it.
    virtual std::unique_ptr<IPresenter>
    createGestureSoundfileDropPresenter(IGestureTable& table, std::unique_ptr<INotice> notice,
                                        std::unique_ptr<ISoundfileImporter> importer, Room& room,
                                        const IValue<bool>& roomInUse) const = 0;
};

// The process-wide Factory seen through this group (stateless: any thread
// may use it).
const IGestureListFactory& gestureListFactory();

} // namespace tk::qel::core
