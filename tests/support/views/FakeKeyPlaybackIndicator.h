#pragma once

#include <map>
#include <utility>
#include <vector>

#include "core/presenters/keyboard/IKeyPlaybackIndicator.h"
#include "support/views/FakeView.h"

namespace tk::qel::test {

struct FakeKeyPlaybackIndicatorState {
    std::vector<std::pair<int, bool>> calls; // every setKeyPlaying (key, playing), in order
    std::map<int, bool> shown;               // the last state told per key
    bool destroyed = false;
};

class FakeKeyPlaybackIndicator : public core::IKeyPlaybackIndicator,
                                 public FakeView<FakeKeyPlaybackIndicatorState> {
public:
    void setKeyPlaying(int key, bool playing) override {
        s().calls.emplace_back(key, playing);
        s().shown[key] = playing;
    }
};

} // namespace tk::qel::test
