#pragma once

#include <functional>
#include <string>
#include <vector>

#include "core/views/IConfirmation.h"
#include "support/views/FakeNotice.h"
#include "support/views/FakeView.h"

namespace tk::qel::test {

// One question as asked.
struct AskedQuestion {
    std::string title;
    std::string text;
    std::string confirmLabel;
    std::string cancelLabel;

    bool operator==(const AskedQuestion&) const = default;
};

struct FakeConfirmationState {
    std::vector<ShownNotice> notices;     // every notify, in order
    std::vector<AskedQuestion> questions; // every confirm, in order
    // Whether the last notice still shows: notify sets it; a question, or a
    // withdraw of the last notice's title, clears it.
    bool showing = false;
    bool destroyed = false;

    // Whether the last question asked is open: the panel shows one thing at
    // a time, so a later question or notice drops it unanswered, as does an
    // answer.
    bool questionOpen() const { return open; }

    // The user presses the confirm button of the open question: the panel
    // closes, then the question's action runs once (it may ask again). False
    // when no question is open.
    bool pressConfirm() {
        if (!open || destroyed)
            return false;
        open = false;
        std::function<void()> action = std::move(pending);
        pending = nullptr;
        if (action)
            action();
        return true;
    }

    // The user cancels the open question: its action is dropped unrun. False
    // when no question is open. Neither press does anything once the fake is
    // destroyed, as a destroyed panel takes no clicks.
    bool pressCancel() {
        if (!open || destroyed)
            return false;
        open = false;
        pending = nullptr;
        return true;
    }

    bool open = false;
    std::function<void()> pending;
};

// One panel: a question stays open until the test answers it through the
// state or the presenter asks or tells something else.
class FakeConfirmation : public core::IConfirmation, public FakeView<FakeConfirmationState> {
public:
    void notify(const std::string& title, const std::string& text,
                const std::string& button) override {
        s().open = false;
        s().pending = nullptr;
        s().notices.push_back({title, text, button});
        s().showing = true;
    }
    void withdraw(const std::string& title) override {
        if (s().showing && s().notices.back().title == title)
            s().showing = false;
    }
    void confirm(const std::string& title, const std::string& text, const std::string& confirmLabel,
                 const std::string& cancelLabel, std::function<void()> action) override {
        s().showing = false;
        s().questions.push_back({title, text, confirmLabel, cancelLabel});
        s().open = true;
        s().pending = std::move(action);
    }
};

} // namespace tk::qel::test
