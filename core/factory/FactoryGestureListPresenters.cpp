/*
 * Builds the presenters around the gesture list: its table, filter, selection, slot count, state
 * displays and the add, delete, duplicate, edit and sound file drop actions. The table is passed
 * by reference because several presenters work on the same one, while buttons, labels and file
 * services are moved into the presenter that uses them. Presenters that need to create further
 * objects are given a Factory by value expression, and the room is the model they have in common.
 */
#include "core/factory/Factory.h"

#include <utility>

#include "core/presenters/gesturelist/GestureAddPresenter.h"
#include "core/presenters/gesturelist/GestureDeletePresenter.h"
#include "core/presenters/gesturelist/GestureDuplicatePresenter.h"
#include "core/presenters/gesturelist/GestureEditPresenter.h"
#include "core/presenters/gesturelist/GestureFilterPresenter.h"
#include "core/presenters/gesturelist/GestureLoadStatePresenter.h"
#include "core/presenters/gesturelist/GestureRenderStatePresenter.h"
#include "core/presenters/gesturelist/GestureSelectionPresenter.h"
#include "core/presenters/gesturelist/GestureSlotCountPresenter.h"
#include "core/presenters/gesturelist/GestureSoundfileDropPresenter.h"
#include "core/presenters/gesturelist/GestureTablePresenter.h"

namespace tk::qel::core {

// The presenter is handed a new default-constructed Factory and not this one. That temporary ends
// with the return statement, so a presenter needing it later has to hold its own copy, and Factory
// has to stay default-constructible.
std::unique_ptr<IPresenter> Factory::createGestureAddPresenter(std::unique_ptr<IButton> button,
                                                               Room& room) const {
    return std::make_unique<GestureAddPresenter>(std::move(button), room, Factory());
}

// The table is borrowed here as in the selection, edit and drop presenters. A unique_ptr could not
// be shared among those four, so the caller keeps the table alive for them.
std::unique_ptr<IPresenter> Factory::createGestureTablePresenter(IGestureTable& table,
                                                                 Room& room) const {
    return std::make_unique<GestureTablePresenter>(table, room);
}

// The search box is owned, but the visibility object is borrowed, so the filter's result can be
// seen by whoever else holds it.
std::unique_ptr<IPresenter>
Factory::createGestureFilterPresenter(std::unique_ptr<ITextEditor> searchBox,
                                      IGestureVisibility& visibility, Room& room) const {
    return std::make_unique<GestureFilterPresenter>(std::move(searchBox), visibility, room,
                                                    Factory());
}

std::unique_ptr<IPresenter> Factory::createGestureSlotCountPresenter(std::unique_ptr<ILabel> label,
                                                                     Room& room) const {
    return std::make_unique<GestureSlotCountPresenter>(std::move(label), room, Factory());
}

// The two state types differ by a leading I: IGestureRenderStates is passed as the view and
// GestureRenderStates as the states, with the room between them.
std::unique_ptr<IPresenter>
Factory::createGestureRenderStatePresenter(IGestureRenderStates& view, Room& room,
                                           GestureRenderStates& states) const {
    return std::make_unique<GestureRenderStatePresenter>(view, room, states);
}

// Follows the same view, room, states order as the render state presenter.
std::unique_ptr<IPresenter>
Factory::createGestureLoadStatePresenter(IGestureLoadStates& view, Room& room,
                                         GestureLoadStates& states) const {
    return std::make_unique<GestureLoadStatePresenter>(view, room, states);
}

// An empty optional expresses that no row is selected, which keeps that case apart from index 0,
// the first row.
std::unique_ptr<IPresenter>
Factory::createGestureSelectionPresenter(IGestureTable& table,
                                         IValue<std::optional<std::size_t>>& selectedIndex) const {
    return std::make_unique<GestureSelectionPresenter>(table, selectedIndex);
}

// roomInUse is a const reference, so the presenter can consult the flag but cannot call its
// non-const members.
std::unique_ptr<IPresenter>
Factory::createGestureDeletePresenter(std::unique_ptr<IButton> button,
                                      std::unique_ptr<IAppDataDirectory> appData, Room& room,
                                      const IValue<bool>& roomInUse) const {
    return std::make_unique<GestureDeletePresenter>(std::move(button), std::move(appData), room,
                                                    roomInUse, Factory());
}

// The parameter list is identical to that of createGestureDeletePresenter, so calling one in place
// of the other compiles; the method name alone decides which action the button gets.
std::unique_ptr<IPresenter>
Factory::createGestureDuplicatePresenter(std::unique_ptr<IButton> button,
                                         std::unique_ptr<IAppDataDirectory> appData, Room& room,
                                         const IValue<bool>& roomInUse) const {
    return std::make_unique<GestureDuplicatePresenter>(std::move(button), std::move(appData), room,
                                                       roomInUse, Factory());
}

// Editing is attached to the table itself and not to a button, so there is no control to move in
// besides the app data directory.
std::unique_ptr<IPresenter>
Factory::createGestureEditPresenter(IGestureTable& table,
                                    std::unique_ptr<IAppDataDirectory> appData, Room& room,
                                    const IValue<bool>& roomInUse) const {
    return std::make_unique<GestureEditPresenter>(table, std::move(appData), room, roomInUse,
                                                  Factory());
}

// The importer and the notice belong to this presenter, and no Factory is passed because its
// constructor does not take one here.
std::unique_ptr<IPresenter>
Factory::createGestureSoundfileDropPresenter(IGestureTable& table, std::unique_ptr<INotice> notice,
                                             std::unique_ptr<ISoundfileImporter> importer,
                                             Room& room, const IValue<bool>& roomInUse) const {
    return std::make_unique<GestureSoundfileDropPresenter>(table, std::move(notice),
                                                           std::move(importer), room, roomInUse);
}

} // namespace tk::qel::core
