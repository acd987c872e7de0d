/*
 * Creates the presenters for the on-screen keyboard: playing and selecting gestures, highlights
 * and markers, playback indication, and the visible key range. Four presenters take an IKeyRange
 * as unique_ptr, and two take an IKeyboard the same way, so the caller supplies a separate handle
 * object per presenter even when the handles refer to one widget. The room and the players are
 * borrowed.
 */
#include "core/factory/Factory.h"

#include <utility>

#include "core/presenters/keyboard/GestureKeyHighlightPresenter.h"
#include "core/presenters/keyboard/GestureKeyMarkerPresenter.h"
#include "core/presenters/keyboard/GestureKeyPlayPresenter.h"
#include "core/presenters/keyboard/GestureKeySelectPresenter.h"
#include "core/presenters/keyboard/InitialKeyWindowPresenter.h"
#include "core/presenters/keyboard/KeyPlaybackIndicatorPresenter.h"
#include "core/presenters/keyboard/KeyRangeLabelPresenter.h"
#include "core/presenters/keyboard/KeyRangeScrollPresenter.h"
#include "core/presenters/keyboard/KeySlotMapPresenter.h"

namespace tk::qel::core {

// Takes an ISamplePlayerProvider, whereas the playback indicator takes IKeyedSamplePlayers. The
// Factory argument is a temporary that lasts until the presenter is constructed.
std::unique_ptr<IPresenter>
Factory::createGestureKeyPlayPresenter(std::unique_ptr<IKeyboard> keyboard, Room& room,
                                       ISamplePlayerProvider& players) const {
    return std::make_unique<GestureKeyPlayPresenter>(std::move(keyboard), room, players, Factory());
}

// Highlighting works from the room and its own highlighter interface, without access to the
// keyboard or the players.
std::unique_ptr<IPresenter>
Factory::createGestureKeyHighlightPresenter(std::unique_ptr<IKeyHighlighter> highlighter,
                                            Room& room) const {
    return std::make_unique<GestureKeyHighlightPresenter>(std::move(highlighter), room);
}

std::unique_ptr<IPresenter>
Factory::createGestureKeyMarkerPresenter(std::unique_ptr<IKeyMarker> marker, Room& room) const {
    return std::make_unique<GestureKeyMarkerPresenter>(std::move(marker), room);
}

// Takes the same keyboard interface as the play presenter but no players, so selecting a key's
// gesture stays independent of sounding it.
std::unique_ptr<IPresenter>
Factory::createGestureKeySelectPresenter(std::unique_ptr<IKeyboard> keyboard, Room& room) const {
    return std::make_unique<GestureKeySelectPresenter>(std::move(keyboard), room, Factory());
}

// The key range is the sole input, so the starting window cannot depend on the room's contents
// through these arguments.
std::unique_ptr<IPresenter>
Factory::createInitialKeyWindowPresenter(std::unique_ptr<IKeyRange> keyRange) const {
    return std::make_unique<InitialKeyWindowPresenter>(std::move(keyRange));
}

// The direction is fixed at construction, so a pair of scroll buttons takes two calls, each with
// its own button, key range handle and direction.
std::unique_ptr<IPresenter>
Factory::createKeyRangeScrollPresenter(std::unique_ptr<IButton> button,
                                       std::unique_ptr<IKeyRange> keyRange,
                                       KeyScrollDirection direction) const {
    return std::make_unique<KeyRangeScrollPresenter>(std::move(button), std::move(keyRange),
                                                     direction);
}

// Both arguments are moved, so after the call the presenter is the owner of the map and of this
// key range handle.
std::unique_ptr<IPresenter>
Factory::createKeySlotMapPresenter(std::unique_ptr<IKeySlotMap> slotMap,
                                   std::unique_ptr<IKeyRange> keyRange) const {
    return std::make_unique<KeySlotMapPresenter>(std::move(slotMap), std::move(keyRange));
}

std::unique_ptr<IPresenter>
Factory::createKeyRangeLabelPresenter(std::unique_ptr<ILabel> label,
                                      std::unique_ptr<IKeyRange> keyRange) const {
    return std::make_unique<KeyRangeLabelPresenter>(std::move(label), std::move(keyRange));
}

// The clock is owned while the keyed players are borrowed, so the players must outlive the
// presenter's use of them.
std::unique_ptr<IPresenter>
Factory::createKeyPlaybackIndicatorPresenter(std::unique_ptr<IKeyPlaybackIndicator> indicator,
                                             std::unique_ptr<IClock> clock,
                                             IKeyedSamplePlayers& players) const {
    return std::make_unique<KeyPlaybackIndicatorPresenter>(std::move(indicator), std::move(clock),
                                                           players);
}

} // namespace tk::qel::core
