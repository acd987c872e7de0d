#pragma once

#include <string>
#include <utility>
#include <vector>

#include "core/presenters/trim/ITrimWaveform.h"
#include "support/FakeListeners.h"
#include "support/views/FakeView.h"

namespace tk::qel::test {

// One showFileRange call.
struct ShownFileRange {
    std::string path;
    float start = 0.0f;
    float end = 0.0f;

    bool operator==(const ShownFileRange&) const = default;
};

struct FakeTrimWaveformState {
    std::vector<ShownFileRange> shownRanges;         // every showFileRange, in order
    int clearCount = 0;                              // calls of clear
    std::vector<bool> selectionEnabledCalls;         // every setSelectionEnabled, in order
    std::vector<bool> fadeEnabledCalls;              // every setFadeEnabled, in order
    std::vector<std::pair<float, float>> selections; // every setSelection (start, end), in order
    std::vector<std::pair<float, float>> fades;      // every setFade (in, out), in order
    FakeListeners<core::ITrimWaveform::Listener> listeners;
    bool destroyed = false;

    // The user drags the selection (view ratios) or a fade handle (ratios of
    // the selection).
    void dragSelection(float start, float end) {
        listeners.notify([start, end](auto& listener) { listener.selectionChanged(start, end); });
    }
    void dragFade(float fadeIn, float fadeOut) {
        listeners.notify(
            [fadeIn, fadeOut](auto& listener) { listener.fadeChanged(fadeIn, fadeOut); });
    }
};

// The setters record and report nothing.
class FakeTrimWaveform : public core::ITrimWaveform, public FakeView<FakeTrimWaveformState> {
public:
    void showFileRange(const std::string& path, float start, float end) override {
        s().shownRanges.push_back({path, start, end});
    }
    void clear() override { ++s().clearCount; }
    void setSelectionEnabled(bool enabled) override {
        s().selectionEnabledCalls.push_back(enabled);
    }
    void setFadeEnabled(bool enabled) override { s().fadeEnabledCalls.push_back(enabled); }
    void setSelection(float start, float end) override { s().selections.emplace_back(start, end); }
    void setFade(float fadeIn, float fadeOut) override { s().fades.emplace_back(fadeIn, fadeOut); }
    void addListener(Listener* listener) override { s().listeners.add(listener); }
    void removeListener(Listener* listener) override { s().listeners.remove(listener); }
};

} // namespace tk::qel::test
