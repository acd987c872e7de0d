#pragma once

#include <string>
#include <utility>
#include <vector>

#include "core/presenters/trim/ITrimNavigator.h"
#include "support/FakeListeners.h"
#include "support/views/FakeView.h"

namespace tk::qel::test {

struct FakeTrimNavigatorState {
    std::vector<std::string> shownFiles;        // every showFile, in order
    int clearCount = 0;                         // calls of clear
    std::vector<std::pair<float, float>> views; // every setView (start, end), in order
    std::vector<std::pair<float, float>>
        markedRanges; // every setMarkedRange (start, end), in order
    FakeListeners<core::ITrimNavigator::Listener> listeners;
    bool destroyed = false;

    // The user moves or resizes the view on the strip.
    void moveView(float start, float end) {
        listeners.notify([start, end](auto& listener) { listener.viewChanged(start, end); });
    }
};

// The setters record and report nothing.
class FakeTrimNavigator : public core::ITrimNavigator, public FakeView<FakeTrimNavigatorState> {
public:
    void showFile(const std::string& path) override { s().shownFiles.push_back(path); }
    void clear() override { ++s().clearCount; }
    void setView(float start, float end) override { s().views.emplace_back(start, end); }
    void setMarkedRange(float start, float end) override {
        s().markedRanges.emplace_back(start, end);
    }
    void addListener(Listener* listener) override { s().listeners.add(listener); }
    void removeListener(Listener* listener) override { s().listeners.remove(listener); }
};

} // namespace tk::qel::test
