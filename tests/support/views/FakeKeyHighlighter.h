#pragma once

#include <vector>

#include "core/presenters/keyboard/IKeyHighlighter.h"
#include "support/views/FakeView.h"

namespace tk::qel::test {

struct FakeKeyHighlighterState {
    std::vector<std::vector<int>> keyLists; // every setHighlightedKeys, in order
    bool destroyed = false;
};

// Records what it is told.
class FakeKeyHighlighter : public core::IKeyHighlighter, public FakeView<FakeKeyHighlighterState> {
public:
    void setHighlightedKeys(const std::vector<int>& value) override {
        s().keyLists.push_back(value);
    }
};

} // namespace tk::qel::test
