#pragma once

#include <string>
#include <vector>

#include "core/views/IColorable.h"
#include "support/views/FakeView.h"

namespace tk::qel::test {

struct FakeColorableState {
    std::vector<std::string> colors; // every setColor, in order
    bool destroyed = false;
};

// Records what it is told.
class FakeColorable : public core::IColorable, public FakeView<FakeColorableState> {
public:
    void setColor(const std::string& value) override { s().colors.push_back(value); }
};

} // namespace tk::qel::test
