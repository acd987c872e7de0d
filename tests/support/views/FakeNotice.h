#pragma once

#include <string>
#include <vector>

#include "core/views/INotice.h"
#include "support/views/FakeView.h"

namespace tk::qel::test {

// One notice as shown.
struct ShownNotice {
    std::string title;
    std::string text;
    std::string button;

    bool operator==(const ShownNotice&) const = default;
};

struct FakeNoticeState {
    std::vector<ShownNotice> notices; // every notify, in order
    // Whether the last notice still shows: notify sets it, a withdraw of the
    // last notice's title clears it.
    bool showing = false;
    std::vector<std::string> withdrawals; // every withdraw's title, in order
    bool destroyed = false;
};

class FakeNotice : public core::INotice, public FakeView<FakeNoticeState> {
public:
    void notify(const std::string& title, const std::string& text,
                const std::string& button) override {
        s().notices.push_back({title, text, button});
        s().showing = true;
    }
    void withdraw(const std::string& title) override {
        s().withdrawals.push_back(title);
        if (s().showing && s().notices.back().title == title)
            s().showing = false;
    }
};

} // namespace tk::qel::test
