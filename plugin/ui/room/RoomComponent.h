#pragma once

#include <array>
#include <functional>
#include <memory>
#include <vector>

#include <juce_gui_basics/juce_gui_basics.h>

#include "core/model/room/RoomMode.h"
#include "core/storage/IRoomLoader.h"
#include "core/values/IValue.h"
#include "core/values/Subscriptions.h"
#include "core/views/IComboBox.h"
#include "core/views/IShowable.h"
#include "plugin/ui/editor/ConfirmationComponent.h"
#include "plugin/ui/editor/OverlayHeaderComponent.h"
#include "plugin/ui/observe/OpenGLComponent.h"
#include "uicore/buttons/ReleasingButton.h"
#include "uicore/controls/TextField.h"

namespace tk::qel::core {
class Room;
} // namespace tk::qel::core

namespace tk::qel {

// The overlay in which the user creates a room or edits the open one: its
// name, its size (a size preset and three sliders) and its wall acoustics (a
// material preset and four sliders), beside a preview of the room's size.
// It also hosts the room menu's "Delete Room". Every rule lives in the
// presenters it makes over its widgets; the component only builds, lays out
// and paints them.
//
// The editor builds it once, full-window and hidden, and sets onClose.
// Presenters show and hide it. A room another instance holds
// (`roomInUse`) is never written or deleted from here. While the overlay's
// own confirmation panel is up the preview is hidden, since an OpenGL
// preview would be drawn over the panel. The presenters go first when it is
// destroyed, then the widgets. [message thread]
class RoomComponent : public juce::Component, public core::IShowable {
public:
    // Both menu adapters wrap the header's room menu box: one opens the
    // overlay ("New Room", "Edit Room"), the other deletes ("Delete Room").
    // `room`, `roomMode`, `roomInUse` and `roomLoader` (which opens the room
    // shown after a deletion) are borrowed and outlive the overlay.
    RoomComponent(std::unique_ptr<core::IComboBox> menuForVisibility,
                  std::unique_ptr<core::IComboBox> menuForDelete, core::Room& room,
                  core::IValue<core::RoomMode>& roomMode, const core::IValue<bool>& roomInUse,
                  core::IRoomLoader& roomLoader);
    ~RoomComponent() override;

    // Called by the header's close button and by Cancel, when set.
    std::function<void()> onClose;

    // Shows (and brings to the front, without taking focus) or hides.
    void setVisible(bool visible) override;

    void paint(juce::Graphics& g) override;
    void resized() override;

    // The centred panel and the line between the two form sections, in
    // this component, as the last layout left them.
    juce::Rectangle<int> panelBounds() const noexcept { return panel_; }
    juce::Rectangle<int> dividerBounds() const noexcept { return divider_; }

    OverlayHeaderComponent& header() noexcept { return header_; }
    OpenGLComponent& preview() noexcept { return preview_; }
    juce::TextEditor& nameEditor() noexcept { return name_; }
    juce::Label& sizeTitle() noexcept { return sizeTitle_; }
    juce::Label& presetLabel() noexcept { return presetLabel_; }
    juce::ComboBox& sizePresetBox() noexcept { return sizePreset_; }
    juce::Label& acousticsTitle() noexcept { return acousticsTitle_; }
    juce::Label& materialLabel() noexcept { return materialLabel_; }
    juce::ComboBox& materialBox() noexcept { return material_; }
    // The seven value rows, top to bottom: width, height, depth, absorption,
    // damping, scattering, RT60.
    static constexpr int kNumRows = 7;
    juce::Label& rowLabel(int row) noexcept { return rows_[static_cast<std::size_t>(row)].label; }
    juce::Slider& rowSlider(int row) noexcept {
        return rows_[static_cast<std::size_t>(row)].slider;
    }
    juce::TextButton& saveButton() noexcept { return save_; }
    juce::TextButton& cancelButton() noexcept { return cancel_; }
    ConfirmationComponent& confirmation() noexcept { return confirmation_; }

private:
    struct Row {
        juce::Label label;
        juce::Slider slider;
    };

    // Sets up and adds the rows [first, end).
    void addRows(int first, int end);
    void close();

    OverlayHeaderComponent header_;
    // The room's size in 3D, following the size sliders.
    OpenGLComponent preview_;
    uicore::TextField name_;
    juce::Label sizeTitle_;
    juce::Label presetLabel_;
    juce::ComboBox sizePreset_;
    juce::Label acousticsTitle_;
    juce::Label materialLabel_;
    juce::ComboBox material_;
    // Width, height and depth belong to the size section, the other four to
    // the acoustics section.
    std::array<Row, kNumRows> rows_;
    uicore::ReleasingButton<juce::TextButton> save_;
    uicore::ReleasingButton<juce::TextButton> cancel_;
    ConfirmationComponent confirmation_;
    juce::Rectangle<int> panel_;
    juce::Rectangle<int> divider_;
    // Last: the presenters this view built go, newest first, before its widgets.
    core::Subscriptions presenters_;
};

} // namespace tk::qel
