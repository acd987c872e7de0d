#include "core/presenters/keyboard/KeySlotMapPresenter.h"

#include <utility>

#include "core/presenters/keyboard/KeyWindowFunctions.h"

namespace tk::qel::core {

KeySlotMapPresenter::KeySlotMapPresenter(std::unique_ptr<IKeySlotMap> slotMap,
                                         std::unique_ptr<IKeyRange> keyRange)
    : slotMap_(std::move(slotMap))
    , keyRange_(std::move(keyRange)) {
    slotMap_->addListener(this);
    keyRange_->addListener(this);
    slotMap_->setWindow(keyRange_->getVisibleWindow());
}

KeySlotMapPresenter::~KeySlotMapPresenter() {
    keyRange_->removeListener(this);
    slotMap_->removeListener(this);
    keyRange_.reset();
    slotMap_.reset();
}

void KeySlotMapPresenter::slotPointed(int key) {
    keyRange_->setFirstVisibleKey(centredKeyWindow(keyRange_->getVisibleWindow(), key).first);
}

void KeySlotMapPresenter::visibleWindowChanged(const KeyWindow& window) {
    slotMap_->setWindow(window);
}

} // namespace tk::qel::core
