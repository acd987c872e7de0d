#pragma once

#include <memory>
#include <vector>

#include <juce_audio_processors/juce_audio_processors.h>
#include <juce_audio_utils/juce_audio_utils.h>

#include "core/values/Subscriptions.h"
#include "plugin/platform/desktop/XInputQueueWatch.h"
#include "plugin/platform/threads/ClockDisplayWatch.h"
#include "plugin/ui/adapters/ComponentShowableAdapter.h"
#include "plugin/ui/editor/ConfirmationComponent.h"
#include "plugin/ui/editor/FirstRunComponent.h"
#include "plugin/ui/editor/MainComponent.h"
#include "plugin/ui/editor/NoRoomComponent.h"
#include "plugin/ui/editor/QelLookAndFeel.h"
#include "plugin/ui/editor/RoomInUseComponent.h"
#include "plugin/ui/editor/TooltipAreaComponent.h"
#include "plugin/ui/header/HeaderComponent.h"
#include "plugin/ui/keyboard/KeyRangeStripComponent.h"
#include "plugin/ui/observe/ObserveComponent.h"
#include "plugin/ui/room/RoomComponent.h"
#include "plugin/ui/trim/TrimComponent.h"
#include "uicore/keyboard/KeyboardView.h"

namespace tk::qel {

class PluginProcessor;

// The editor window (960 × 700) and the composition root of everything that
// lives as long as it: the look and feel, the top-level views, their
// adapters and the presenters that tie them to the processor's model,
// engine and editor state. Everything of the processor is borrowed; closing
// the window destroys only what the editor built, and writes nothing.
//
// Top to bottom: the header, the body view (edit or observe, one at a time),
// the key range strip and the on-screen keyboard; above them, while no room
// is open, the no-room cover over everything below the header (whose room
// menu stays in reach); above that the full-window overlays: the room
// editor, the trim editor, the editor's confirmation panel, the room-in-use
// notice and the first-run panel. The on-screen keyboard has its own key state, not tied to
// the host's MIDI input. [message thread]
class PluginEditor final : public juce::AudioProcessorEditor {
public:
    static constexpr int kWidth = 960;
    static constexpr int kHeight = 700;

    explicit PluginEditor(PluginProcessor& owner);
    ~PluginEditor() override;

    void paint(juce::Graphics& g) override;
    void resized() override;

    // The views, for the tests and the screenshot tool.
    HeaderComponent& header() noexcept { return header_; }
    MainComponent& editView() noexcept { return editView_; }
    ObserveComponent& observeView() noexcept { return observeView_; }
    uicore::KeyboardView& keyboardView() noexcept { return keyboardView_; }
    TooltipAreaComponent& keyboardArea() noexcept { return keyboardArea_; }
    KeyRangeStripComponent& keyRangeStrip() noexcept { return keyRangeStrip_; }
    RoomComponent& roomOverlay() noexcept { return roomOverlay_; }
    TrimComponent& trimOverlay() noexcept { return trim_; }
    ConfirmationComponent& confirmation() noexcept { return confirmation_; }
    RoomInUseComponent& roomInUseNotice() noexcept { return roomInUse_; }
    NoRoomComponent& noRoomCover() noexcept { return noRoom_; }
    FirstRunComponent& firstRunPanel() noexcept { return firstRun_; }

private:
    QelLookAndFeel lookAndFeel_;
    // While the editor is on screen, its display's frames wake the clocks
    // that sleep until what they show changes (a key played from the host).
    ClockDisplayWatch clockWatch_{*this};
    // While it is on screen, input that Xlib read during another call of the
    // message thread reaches the window within a frame instead of waiting
    // for the server's next event.
    XInputQueueWatch inputWatch_{*this};
    // The editor's full-window question panel: the header's room menu asks
    // through it when the open room cannot be saved before a switch.
    ConfirmationComponent confirmation_;
    HeaderComponent header_;
    // The room editor: the first-room presenter shows it when no room can
    // be created, and the observe view hides while it is open.
    RoomComponent roomOverlay_;
    // Built before the edit view, whose inspectors open it.
    TrimComponent trim_;
    FirstRunComponent firstRun_;
    MainComponent editView_;
    ObserveComponent observeView_;
    NoRoomComponent noRoom_;
    juce::MidiKeyboardState keyboardState_;
    uicore::KeyboardView keyboardView_{keyboardState_};
    TooltipAreaComponent keyboardArea_;
    KeyRangeStripComponent keyRangeStrip_;
    RoomInUseComponent roomInUse_;
    // Last: the presenters this view built go, newest first, before its widgets.
    core::Subscriptions presenters_;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(PluginEditor)
};

} // namespace tk::qel
