#include "core/presenters/keyboard/KeyRangeLabelPresenter.h"

#include <string>
#include <utility>

#include "core/engine/EngineConstants.h"
#include "core/engine/MidiNoteName.h"
#include "core/views/ILabel.h"

namespace tk::qel::core {

KeyRangeLabelPresenter::KeyRangeLabelPresenter(std::unique_ptr<ILabel> label,
                                               std::unique_ptr<IKeyRange> keyRange)
    : label_(std::move(label))
    , keyRange_(std::move(keyRange)) {
    subscriptions_.add(*keyRange_, this);
    label_->setText(describe(keyRange_->getVisibleWindow()));
}

void KeyRangeLabelPresenter::visibleWindowChanged(const KeyWindow& window) {
    label_->setText(describe(window));
}

std::string KeyRangeLabelPresenter::describe(const KeyWindow& window) {
    // U+2013 en dash and U+00B7 middle dot, as UTF-8 bytes. The count is the
    // fixed number of key slots, not the window's width.
    return midiNoteName(window.first) + "\xE2\x80\x93" + midiNoteName(window.last) + " \xC2\xB7 " +
           std::to_string(kKeyCount) + " slots";
}

} // namespace tk::qel::core
