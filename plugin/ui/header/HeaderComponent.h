#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <juce_gui_basics/juce_gui_basics.h>

#include "core/model/app/AppState.h"
#include "core/model/app/ViewMode.h"
#include "core/model/room/Room.h"
#include "core/storage/IRoomLoader.h"
#include "core/values/IValue.h"
#include "core/values/Subscriptions.h"
#include "core/views/ITooltipSource.h"
#include "uicore/buttons/GlyphButtons.h"
#include "uicore/controls/Label.h"

namespace tk::qel {

class ConfirmationComponent;

// The 30-pixel bar along the top of the editor: the edit- and observe-view
// switches, the status line, the room button with the room menu behind it,
// and the help button that opens the manual. Builds and owns its widgets and
// their presenters.
//
// The room menu's items live in a combo box that never shows itself: it lies
// hidden on the room button and only holds the popup. After every choice its
// selection is reset to none, so choosing the same entry again is reported
// again. Choosing a room saves the open room (never one another instance
// holds, `roomInUse`) and loads the chosen one; when the open room cannot be
// saved, the question goes to `confirmation`, the editor's full-window
// panel, which outlives the header. The status line shows the editor
// state's faults (output, then storage) while no tooltip shows.
// [message thread]
class HeaderComponent : public juce::Component {
public:
    // `roomLoader` opens a chosen room; it outlives the header.
    HeaderComponent(std::unique_ptr<core::ITooltipSource> tooltips, core::Room& room,
                    core::AppState& appState, ConfirmationComponent& confirmation,
                    core::IRoomLoader& roomLoader);
    ~HeaderComponent() override;

    // The holder of the room menu, for the room editor's adapters.
    juce::ComboBox& roomMenuBox() noexcept { return roomMenu_; }
    uicore::EditButton& editButton() noexcept { return edit_; }
    uicore::EyeButton& observeButton() noexcept { return observe_; }
    uicore::RoomButton& roomButton() noexcept { return room_; }
    uicore::HelpButton& helpButton() noexcept { return help_; }
    juce::Label& statusLabel() noexcept { return status_; }

    void paint(juce::Graphics& g) override;
    void resized() override;

private:
    std::unique_ptr<juce::LookAndFeel> roomMenuLookAndFeel_;
    uicore::EditButton edit_;
    uicore::EyeButton observe_;
    uicore::RoomButton room_;
    uicore::HelpButton help_;
    juce::ComboBox roomMenu_;
    uicore::Label status_;
    // Last: the presenters this view built go, newest first, before its widgets.
    core::Subscriptions presenters_;
};

} // namespace tk::qel
