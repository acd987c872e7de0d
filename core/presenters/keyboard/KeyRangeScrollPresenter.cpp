/*
 * Turns a click into a request for a new first key. No window is stored here: each click starts
 * from what the key range reports at that moment.
 */
#include "core/presenters/keyboard/KeyRangeScrollPresenter.h"

#include <utility>

#include "core/presenters/keyboard/IKeyRange.h"
#include "core/presenters/keyboard/KeyWindowFunctions.h"

namespace tk::qel::core {

KeyRangeScrollPresenter::KeyRangeScrollPresenter(std::unique_ptr<IButton> button,
                                                 std::unique_ptr<IKeyRange> keyRange,
                                                 KeyScrollDirection direction)
    : button_(std::move(button))
    , keyRange_(std::move(keyRange))
    , direction_(direction) {
    subscriptions_.add(*button_, this);
}

void KeyRangeScrollPresenter::clicked() {
    const KeyWindow window = keyRange_->getVisibleWindow();
    const int step = direction_ == KeyScrollDirection::Up ? kStepKeys : -kStepKeys;
    // Near an end the step shrinks: from 72..119, Up asks for 84 but gets 80, so the window
    // becomes 80..127.
    keyRange_->setFirstVisibleKey(movedKeyWindow(window, window.first + step).first);
}

} // namespace tk::qel::core
