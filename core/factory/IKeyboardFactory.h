/*
 * Declares an abstract factory whose operations each take view parts and model services and hand
 * back a finished presenter as IPresenter, so callers never name a concrete presenter class.
 * Views, clocks and key ranges arrive as unique_ptr and move in, while the room and the players
 * are passed by reference and stay with the caller. The operations are const and independent of
 * each other, so they can be called in any order.
 */
#pragma once

#include <memory>

#include "core/model/app/KeyScrollDirection.h"

namespace tk::qel::core {

// Forward declarations are enough for these signatures, but code that creates or destroys one of
// the unique_ptr arguments or results needs the full class definition.
class IButton;
class IClock;
class IKeyHighlighter;
class IKeyMarker;
class IKeyPlaybackIndicator;
class IKeyRange;
class IKeySlotMap;
class IKeyboard;
class IKeyedSamplePlayers;
class ILabel;
class IPresenter;
class ISamplePlayerProvider;
class Room;

// The keyboard and its key-range strip.
class IKeyboardFactory {
public:
    virtual ~IKeyboardFactory() = default;

    // The keyboard moves in here and also in createGestureKeySelectPresenter, so one IKeyboard
    // object cannot serve both: each call needs its own.
    virtual std::unique_ptr<IPresenter>
    createGestureKeyPlayPresenter(std::unique_ptr<IKeyboard> keyboard, Room& room,
                                  ISamplePlayerProvider& players) const = 0;
    virtual std::unique_ptr<IPresenter>
    createGestureKeyHighlightPresenter(std::unique_ptr<IKeyHighlighter> highlighter,
                                       Room& room) const = 0;
    virtual std::unique_ptr<IPresenter>
    createGestureKeyMarkerPresenter(std::unique_ptr<IKeyMarker> marker, Room& room) const = 0;
    virtual std::unique_ptr<IPresenter>
    createGestureKeySelectPresenter(std::unique_ptr<IKeyboard> keyboard, Room& room) const = 0;
    virtual std::unique_ptr<IPresenter>
    createInitialKeyWindowPresenter(std::unique_ptr<IKeyRange> keyRange) const = 0;
    // One call covers one button and one direction. Scrolling both ways takes two calls, each with
    // its own button and its own IKeyRange object, since both move in.
    virtual std::unique_ptr<IPresenter>
    createKeyRangeScrollPresenter(std::unique_ptr<IButton> button,
                                  std::unique_ptr<IKeyRange> keyRange,
                                  KeyScrollDirection direction) const = 0;
    virtual std::unique_ptr<IPresenter>
    createKeySlotMapPresenter(std::unique_ptr<IKeySlotMap> slotMap,
                              std::unique_ptr<IKeyRange> keyRange) const = 0;
    virtual std::unique_ptr<IPresenter>
    createKeyRangeLabelPresenter(std::unique_ptr<ILabel> label,
                                 std::unique_ptr<IKeyRange> keyRange) const = 0;
    virtual std::unique_ptr<IPresenter>
    createKeyPlaybackIndicatorPresenter(std::unique_ptr<IKeyPlaybackIndicator> indicator,
                                        std::unique_ptr<IClock> clock,
                                        IKeyedSamplePlayers& players) const = 0;
};

// The process-wide Factory seen through this group (stateless: any thread
// may use it).
const IKeyboardFactory& keyboardFactory();

} // namespace tk::qel::core
