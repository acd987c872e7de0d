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
    bool destroyed = false;
};

class FakeNotice : public core::INotice, public FakeView<FakeNoticeState> {
public:
    void notify(const std::string& title, const std::string& text,
                const std::string& button) override {
        s().notices.push_back({title, text, button});
    }
};

} // namespace tk::qel::test
