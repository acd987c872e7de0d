#pragma once

#include <memory>
#include <string>

#include "core/presenters/keyboard/IKeyRange.h"
#include "core/values/IPresenter.h"
#include "core/values/Subscriptions.h"
#include "core/views/ILabel.h"

namespace tk::qel::core {

// Names the keyboard's visible range, for the window 48..95
// "C3–B6 · 128 slots" (an en dash between the note names, a middle dot
// before the fixed count of key slots), at construction and on every change
// of the window. [message thread]
class KeyRangeLabelPresenter final : public IPresenter, public IKeyRange::Listener {
public:
    // Registers with the key range, then writes the text.
    KeyRangeLabelPresenter(std::unique_ptr<ILabel> label, std::unique_ptr<IKeyRange> keyRange);

    KeyRangeLabelPresenter(const KeyRangeLabelPresenter&) = delete;
    KeyRangeLabelPresenter& operator=(const KeyRangeLabelPresenter&) = delete;

    void visibleWindowChanged(const KeyWindow& window) override;

    // The label's text for a window.
    static std::string describe(const KeyWindow& window);

private:
    std::unique_ptr<ILabel> label_;
    std::unique_ptr<IKeyRange> keyRange_;
    // Last, so that it unregisters before any other member goes.
    Subscriptions subscriptions_;
};

} // namespace tk::qel::core
