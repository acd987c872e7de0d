#pragma once

#include <cstddef>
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
    bool destroyed = false;

    // Questions not yet answered, oldest first.
    std::size_t openQuestions() const { return actions.size(); }

    // The user presses the confirm button of the oldest open question: its
    // action runs once. False when no question is open.
    bool pressConfirm() {
        if (actions.empty())
            return false;
        std::function<void()> action = std::move(actions.front());
        actions.erase(actions.begin());
        if (action)
            action();
        return true;
    }

    // The user cancels the oldest open question: its action is dropped
    // unrun. False when no question is open.
    bool pressCancel() {
        if (actions.empty())
            return false;
        actions.erase(actions.begin());
        return true;
    }

    std::vector<std::function<void()>> actions;
};

// A question stays open until the test answers it through the state.
class FakeConfirmation : public core::IConfirmation, public FakeView<FakeConfirmationState> {
public:
    void notify(const std::string& title, const std::string& text,
                const std::string& button) override {
        s().notices.push_back({title, text, button});
    }
    void confirm(const std::string& title, const std::string& text, const std::string& confirmLabel,
                 const std::string& cancelLabel, std::function<void()> action) override {
        s().questions.push_back({title, text, confirmLabel, cancelLabel});
        s().actions.push_back(std::move(action));
    }
};

} // namespace tk::qel::test
