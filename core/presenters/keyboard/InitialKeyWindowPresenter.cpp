/*
 * Does all its work in the constructor: it derives a centred window from the one now visible and
 * scrolls to that window's first key.
 */
#include "core/presenters/keyboard/InitialKeyWindowPresenter.h"

#include <utility>

#include "core/engine/EngineConstants.h"
#include "core/presenters/keyboard/IKeyRange.h"
#include "core/presenters/keyboard/KeyWindowFunctions.h"

namespace tk::qel::core {

InitialKeyWindowPresenter::InitialKeyWindowPresenter(std::unique_ptr<IKeyRange> keyRange)
    : keyRange_(std::move(keyRange)) {
    keyRange_->setFirstVisibleKey(
        centredKeyWindow(keyRange_->getVisibleWindow(), kCentreKey).first);
}

InitialKeyWindowPresenter::~InitialKeyWindowPresenter() = default;

} // namespace tk::qel::core
