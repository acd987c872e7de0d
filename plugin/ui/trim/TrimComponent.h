#pragma once

#include <functional>
#include <memory>
#include <vector>

#include <juce_gui_basics/juce_gui_basics.h>

#include "core/import/ITrimDraft.h"
#include "core/import/ITrimPreview.h"
#include "core/model/gesture/ISelectedGestureTracker.h"
#include "core/values/IValue.h"
#include "core/values/Subscriptions.h"
#include "core/views/IShowable.h"
#include "plugin/ui/editor/ConfirmationComponent.h"
#include "plugin/ui/editor/OverlayHeaderComponent.h"
#include "plugin/ui/editor/TooltipAreaComponent.h"
#include "plugin/ui/gestureeditor/TransportComponent.h"
#include "plugin/ui/trim/WaveformCache.h"
#include "uicore/buttons/GlyphButtons.h"
#include "uicore/buttons/ReleasingButton.h"
#include "uicore/waveform/Waveform.h"
#include "uicore/waveform/WaveformScrollBar.h"

namespace tk::qel::core {
class GestureLoadStates;
class IBackgroundWork;
class IClipRetirement;
class ISamplePlayer;
class Room;
} // namespace tk::qel::core

namespace tk::qel {

// The overlay in which the user picks the part of the selected gesture's
// imported sound to keep, and its fades: the whole sound in a navigator
// strip, a zoomable part of it in a large waveform with a selection and fade
// handles, a preview of the selection on the preview player, and "Trim",
// which writes a new dry file for the gesture (the imported file is never
// changed). Always follows the room's selected gesture, visible or not.
//
// With the processor's sound runner and load states, "Trim" cuts and reads
// the new dry file on that runner while the gesture's card shows it as
// loading; the overlay closes at once, and its draft stays for another try
// should the trim fail. A trim the editor's closing overtakes is still
// applied.
//
// A trim that cannot be applied (the room is held by another instance, the
// trimmed sound could not be written or read back, or the gesture, its sound
// or the room changed meanwhile) is told on the
// overlay's own notice panel; as "Trim" has already hidden the overlay, the
// overlay shows itself again for the notice and hides when it is dismissed.
// While the gesture's sound is still being read (the room's opening, an
// import), "Trim" is unavailable and a hint beside it says so.
//
// The editor builds it once, full size and hidden, and sets onClose. Members
// are destroyed in reverse: the presenters first, then the transport, the
// services, the cache and the widgets. [message thread]
class TrimComponent : public juce::Component, public core::IShowable {
public:
    TrimComponent(core::Room& room, core::ISamplePlayer& previewPlayer,
                  core::IClipRetirement& retirement, const core::IValue<bool>& roomInUse,
                  core::IBackgroundWork* soundLoads = nullptr,
                  core::GestureLoadStates* loadStates = nullptr);
    ~TrimComponent() override;

    // Called by the header's close button and "Cancel"; the owner sets it.
    std::function<void()> onClose;

    // Shows (and brings to the front, without taking focus) or hides.
    void setVisible(bool visible) override;

    void paint(juce::Graphics& g) override;
    void resized() override;

    // Shows a notice over the overlay, showing the overlay for it when hidden.
    void showNotice(const juce::String& title, const juce::String& text,
                    const juce::String& button);

    // The centred card: 80 % of the overlay, in this component.
    juce::Rectangle<int> panelBounds() const;

    OverlayHeaderComponent& header() noexcept { return header_; }
    uicore::Waveform& waveform() noexcept { return waveform_; }
    uicore::WaveformScrollBar& navigator() noexcept { return navigator_; }
    juce::Button& zoomOutButton() noexcept { return zoomOut_; }
    juce::Button& zoomInButton() noexcept { return zoomIn_; }
    juce::Component& waveformArea() noexcept { return waveformArea_; }
    juce::Component& navigatorArea() noexcept { return navigatorArea_; }
    juce::TextButton& trimButton() noexcept { return trim_; }
    // Why "Trim" is unavailable; empty while it is available.
    juce::Label& trimHint() noexcept { return trimHint_; }
    juce::TextButton& cancelButton() noexcept { return cancel_; }
    TransportComponent& transport() noexcept { return transport_; }
    ConfirmationComponent& noticePanel() noexcept { return notice_; }
    // The editor's one reading of the selected gesture's sound; it outlives
    // every inspector, which the editor builds after this overlay.
    core::SourceSampleCache& sourceSamples() noexcept { return samples_; }

private:
    void close();

    OverlayHeaderComponent header_;
    uicore::Waveform waveform_;
    uicore::WaveformScrollBar navigator_;
    uicore::MinusButton zoomOut_;
    uicore::PlusButton zoomIn_;
    TooltipAreaComponent waveformArea_;
    TooltipAreaComponent navigatorArea_;
    uicore::ReleasingButton<juce::TextButton> trim_;
    uicore::ReleasingButton<juce::TextButton> cancel_;
    juce::Label trimHint_;
    ConfirmationComponent notice_;
    // The selected gesture's sound, read once in the background for this
    // overlay (its waveform, navigator and preview) and the inspector's
    // source waveform.
    core::SourceSampleCache samples_;
    WaveformCache cache_{samples_};
    std::unique_ptr<core::ISelectedGestureTracker> tracker_;
    std::unique_ptr<core::ITrimDraft> draft_;
    std::unique_ptr<core::ITrimPreview> preview_;
    TransportComponent transport_;
    // Last: the presenters this view built go, newest first, before its widgets.
    core::Subscriptions presenters_;
    // The overlay was hidden when a notice came and is to hide again after it.
    bool shownForNotice_ = false;
};

} // namespace tk::qel
