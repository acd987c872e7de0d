#pragma once

#include <functional>
#include <memory>
#include <vector>

#include <juce_gui_basics/juce_gui_basics.h>

#include "core/curves/TrajectoryNode.h"
#include "plugin/ui/gesturelist/IGestureCardPopups.h"
#include "plugin/ui/gesturelist/TrajectoryThumbnailComponent.h"
#include "uicore/controls/ComboBox.h"
#include "uicore/controls/Label.h"
#include "uicore/controls/Spinner.h"

namespace tk::qel {

// One card of the gesture list: colour stripe, key box, editable name, the
// sound's name with channel mark and duration (or a "Load" button with a drop
// hint), a badge for gestures sharing the sound, the render-state badge or
// spinner, and a thumbnail of the path. It knows no model: the table model
// writes its state through the setters and installs the callbacks; the card
// reports presses, edits, colour picks and accepted sound files through them.
//
// A callback may lead to this card's destruction (a rename that a filter
// hides, a refresh that drops the row): the card calls a copy of the function
// and touches nothing of itself afterwards unless it still exists.
// [message thread]
class GestureRowComponent : public juce::Component,
                            public juce::SettableTooltipClient,
                            public juce::FileDragAndDropTarget {
public:
    // Null popups mean the native dialogs and call-out box.
    explicit GestureRowComponent(std::unique_ptr<IGestureCardPopups> popups = nullptr);
    ~GestureRowComponent() override;

    std::function<void(const juce::File&)> onSoundfileChosen;
    std::function<void()> onSelected;
    std::function<void(const juce::String&)> onNameEdited;
    std::function<void(juce::Colour)> onColorEdited;
    std::function<void(int key)> onKeyEdited;
    std::function<std::vector<int>()> getUnavailableKeys;

    // State written by the table model; none of them reports back. Each
    // repaints only what changed.
    void setName(const juce::String& name);
    void setKey(int key);
    void setKeyBoxEnabled(bool enabled);
    void setTrajectory(const std::vector<core::TrajectoryNode>& nodes);
    void setSoundfile(const juce::String& name, float durationSeconds, int shareCount,
                      int channelCount);
    void setSelected(bool selected);
    void setStripeColour(juce::Colour colour);
    void setRenderBadge(const juce::String& text, juce::Colour colour, bool spinning);

    // "name [m] · 1.5s" from the sound's name, channels and duration.
    void updateSubtitle();

    bool isSelected() const noexcept { return selected_; }
    bool isDragHover() const noexcept { return dragHover_; }
    juce::Colour getStripeColour() const noexcept { return stripeColour_; }
    const juce::String& getStatusText() const noexcept { return statusText_; }
    juce::Colour getStatusColour() const noexcept { return statusColour_; }
    int getShareCount() const noexcept { return shareCount_; }
    // The stripe, where a press opens the palette.
    juce::Rectangle<int> stripeBounds() const;
    // The badges' rectangles as painted (the share badge measured for the
    // current name). Each badge is wide enough for its text; the name label
    // narrows (from 110 px down to 40) to make room for them, so they never
    // overlap each other or the name. The spinner stands in the render
    // badge's place when it has no text, and over the middle of the
    // thumbnail when it has (a sound loading).
    juce::Rectangle<int> shareBadgeBounds() const;
    juce::Rectangle<int> statusBadgeBounds() const;

    uicore::ComboBox& keyBox() noexcept { return keyBox_; }
    uicore::Label& nameLabel() noexcept { return nameLabel_; }
    uicore::Label& soundfileLabel() noexcept { return soundfileLabel_; }
    juce::TextButton& loadButton() noexcept { return loadButton_; }
    uicore::Label& dropHintLabel() noexcept { return dropHintLabel_; }
    uicore::Spinner& statusSpinner() noexcept { return statusSpinner_; }
    TrajectoryThumbnailComponent& thumbnail() noexcept { return thumbnail_; }

    void paint(juce::Graphics& g) override;
    void resized() override;
    void mouseDown(const juce::MouseEvent& event) override;

    bool isInterestedInFileDrag(const juce::StringArray& files) override;
    void fileDragEnter(const juce::StringArray& files, int x, int y) override;
    void fileDragExit(const juce::StringArray& files) override;
    void filesDropped(const juce::StringArray& files, int x, int y) override;

private:
    // Calls a copy of `callback` with `args` (so that replacing or destroying
    // the member meanwhile leaves the running function intact) and tells
    // whether this card still exists afterwards.
    template <typename Function, typename... Args>
    bool forward(const Function& callback, Args&&... args) {
        if (!callback)
            return true;
        const juce::Component::SafePointer<GestureRowComponent> self(this);
        const Function copy = callback;
        copy(std::forward<Args>(args)...);
        return self != nullptr;
    }

    void nameChanged();
    void keyChanged();
    void openColorPalette();
    void openFileChooser();
    void showSoundfileWidgets();
    // Sizes the name label for the badges beside it and places the spinner.
    void layoutBadges();
    juce::Path platePath() const;

    bool dragHover_ = false;
    bool selected_ = false;
    juce::Colour stripeColour_;
    juce::String statusText_;
    juce::Colour statusColour_;
    uicore::Spinner statusSpinner_;
    juce::String soundfileName_;
    float durationSeconds_ = 0.0f;
    int channelCount_ = 0;
    int shareCount_ = 0;
    uicore::ComboBox keyBox_;
    uicore::Label nameLabel_;
    uicore::Label soundfileLabel_;
    juce::TextButton loadButton_;
    uicore::Label dropHintLabel_;
    std::unique_ptr<IGestureCardPopups> popups_;
    TrajectoryThumbnailComponent thumbnail_;
};

} // namespace tk::qel
