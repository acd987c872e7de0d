#pragma once

#include <array>
#include <memory>
#include <vector>

#include <juce_gui_basics/juce_gui_basics.h>

#include "core/presenters/gestureeditor/IStatsDisplay.h"
#include "core/values/Subscriptions.h"
#include "uicore/controls/Label.h"

namespace tk::qel::core {
class Gesture;
class Room;
} // namespace tk::qel::core

namespace tk::qel {

// The inspector's first panel: what the gesture's path adds up to (length,
// ascent and descent, average and peak speed, centroid), one row each, the
// values written by its presenter. [message thread]
class StatsComponent : public juce::Component, public core::IStatsDisplay {
public:
    static constexpr int kRows = 4;

    StatsComponent(core::Gesture& gesture, core::Room& room);

    void setPathLength(const std::string& text) override;
    void setTravel(const std::string& text) override;
    void setSpeed(const std::string& text) override;
    void setCentroid(const std::string& text) override;

    void paint(juce::Graphics& g) override;
    void resized() override;

    juce::Label& titleLabel() noexcept { return title_; }
    juce::Label& nameLabel(int row) { return *names_.at(static_cast<std::size_t>(row)); }
    juce::Label& valueLabel(int row) { return *values_.at(static_cast<std::size_t>(row)); }

private:
    void setValue(int row, const std::string& text);

    uicore::Label title_;
    std::array<std::unique_ptr<uicore::Label>, kRows> names_;
    std::array<std::unique_ptr<uicore::Label>, kRows> values_;
    // Last: the presenters this view built go, newest first, before its widgets.
    core::Subscriptions presenters_;
};

} // namespace tk::qel
