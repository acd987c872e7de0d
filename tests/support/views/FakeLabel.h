#pragma once

#include <string>
#include <vector>

#include "core/views/ILabel.h"
#include "support/views/FakeView.h"

namespace tk::qel::test {

struct FakeLabelState {
    std::vector<std::string> texts; // every setText, in order
    bool destroyed = false;
};

// Records every text it is given.
class FakeLabel : public core::ILabel, public FakeView<FakeLabelState> {
public:
    void setText(const std::string& text) override { s().texts.push_back(text); }
};

} // namespace tk::qel::test
