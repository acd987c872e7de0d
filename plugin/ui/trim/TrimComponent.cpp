/*
 * Builds the trim overlay around one shared draft: the waveform, navigator and zoom buttons,
 * preview and playhead are all driven by presenters or helpers that are given the same draft and,
 * where they need it, the same gesture tracker and preview player. The constructor sets up the
 * widgets first, then the tracker, draft and preview, then the presenters that refer to them, and
 * the destructor clears the presenters first. Notices are shown inside the overlay, so
 * showNotice() may have to open it and the notice's callback closes it again. panelBounds() is the
 * common ground of painting and layout.
 */
#include "plugin/ui/trim/TrimComponent.h"

#include <algorithm>
#include <cmath>

#include "core/factory/IGestureEditorFactory.h"
#include "core/factory/IModelFactory.h"
#include "core/factory/ITrimFactory.h"
#include "core/import/ITrimCommitter.h"
#include "core/model/room/Room.h"
#include "core/values/IPresenter.h"
#include "plugin/platform/soundfiles/AudioDecoderAdapter.h"
#include "plugin/platform/soundfiles/AudioTrimmerAdapter.h"
#include "plugin/platform/storage/AppDataDirectoryAdapter.h"
#include "plugin/platform/threads/BackgroundWorkAdapter.h"
#include "plugin/platform/threads/ClockAdapter.h"
#include "plugin/ui/adapters/ButtonAdapter.h"
#include "plugin/ui/adapters/ComponentVisibilityAdapter.h"
#include "plugin/ui/adapters/LabelAdapter.h"
#include "plugin/ui/adapters/TooltipSourceAdapter.h"
#include "plugin/ui/editor/OverlayCard.h"
#include "plugin/ui/editor/Style.h"
#include "plugin/ui/trim/TrimNavigatorAdapter.h"
#include "plugin/ui/trim/TrimNoticeAdapter.h"
#include "plugin/ui/trim/TrimPlayheadAdapter.h"
#include "plugin/ui/trim/WaveformViewAdapter.h"

namespace tk::qel {
namespace {

constexpr const char* kCloseTooltip = "Close without changing the sound.";
constexpr double kPanelShare = 0.8;
constexpr double kContentShare = 0.9;
constexpr double kWaveformShare = 0.58;
constexpr int kTrimHeaderHeight = 30;
// The sum of 34 for the navigator row, 8 and 8 for the gaps around the waveform and 50 for the
// transport. It has to follow when one of those changes, or the block is no longer centred.
constexpr int kBelowWaveform = 100; // the navigator row, gaps, transport
constexpr int kNavigatorHeight = 34;
constexpr int kZoomSide = 26;
constexpr int kGap = 8;
constexpr int kTransportHeight = 50;
constexpr int kTrimButtonWidth = 100;
constexpr int kTrimButtonHeight = 30;
constexpr int kButtonGap = 12;

int roundToInt(double value) {
    // Halves round away from zero; a waveform height of 307.4 becomes 307.
    return static_cast<int>(std::lround(value));
}

} // namespace

// soundLoads and loadStates may be null; the other arguments are references. The waveform and
// navigator are each wrapped in an area that carries the tooltip, and it is the areas that are
// added and laid out.
TrimComponent::TrimComponent(core::Room& room, core::ISamplePlayer& previewPlayer,
                             core::IClipRetirement& retirement, const core::IValue<bool>& roomInUse,
                             core::IBackgroundWork* soundLoads, core::GestureLoadStates* loadStates)
    : header_(std::make_unique<TooltipSourceAdapter>(*this), "TRIM SETTINGS", kCloseTooltip)
    , waveformArea_(waveform_, "Drag to pick the part to keep; drag its edges, fades or middle.")
    , navigatorArea_(navigator_, "The whole sound. Drag the lit band to scroll, its edges to zoom.")
    , samples_(std::make_unique<AudioDecoderAdapter>(), std::make_unique<BackgroundWorkAdapter>()) {
    // onClose is looked up on each click through close(), so it can be set after construction.
    header_.onClose = [this] { close(); };
    addAndMakeVisible(header_);

    waveform_.setColour(uicore::Waveform::backgroundColourId, juce::Colour(style::controlWell));
    waveform_.setColour(uicore::Waveform::outlineColourId, juce::Colour(style::panelBorder));
    waveform_.setColour(uicore::Waveform::waveformColourId, juce::Colour(style::waveformTrace));
    // Playhead, selection and fades share one bright colour, which sets them apart from the trace.
    for (const auto id : {uicore::Waveform::playheadColourId, uicore::Waveform::selectionColourId,
                          uicore::Waveform::fadeColourId})
        waveform_.setColour(id, juce::Colour(style::accentBright));
    waveform_.setColour(uicore::Waveform::emptyTextColourId, juce::Colour(style::textHint));
    addAndMakeVisible(waveformArea_);

    navigator_.setColour(uicore::WaveformScrollBar::backgroundColourId,
                         juce::Colour(style::insetWell));
    navigator_.setColour(uicore::WaveformScrollBar::outlineColourId,
                         juce::Colour(style::panelBorder));
    navigator_.setColour(uicore::WaveformScrollBar::waveformColourId,
                         juce::Colour(style::waveformTrace));
    navigator_.setColour(uicore::WaveformScrollBar::thumbColourId, juce::Colour(style::accent));
    navigator_.setColour(uicore::WaveformScrollBar::markedRangeColourId,
                         juce::Colour(style::accentBright));
    addAndMakeVisible(navigatorArea_);

    zoomOut_.setTooltip("Show more of the sound.");
    addAndMakeVisible(zoomOut_);
    zoomIn_.setTooltip("Show less of the sound, in more detail.");
    addAndMakeVisible(zoomIn_);

    trim_.setButtonText("Trim");
    trim_.setTooltip("Replace the gesture's sound with the selected part.");
    addAndMakeVisible(trim_);
    cancel_.setButtonText("Cancel");
    cancel_.setTooltip(kCloseTooltip);
    cancel_.onClick = [this] { close(); };
    addAndMakeVisible(cancel_);
    trimHint_.setJustificationType(juce::Justification::centredRight);
    trimHint_.setColour(juce::Label::textColourId, juce::Colour(style::textSecondary));
    addAndMakeVisible(trimHint_);

    transport_.nameLabel().setTooltip("The sound being trimmed.");
    transport_.playPauseButton().setTooltip("Hear the selected part with its fades.");
    transport_.timeLabel().setTooltip("Playback position over the length of the selected part.");
    addAndMakeVisible(transport_);

    // Added last, so above everything else; hidden until a notice comes.
    addChildComponent(notice_);
    // Closes the overlay after a notice only if showNotice() had to open it; an overlay that was
    // already in use stays up. The flag is lowered before hiding, so a further call made while
    // hiding finds nothing to do.
    notice_.onVisibilityChanged = [this](bool shown) {
        if (!shown && shownForNotice_) {
            shownForNotice_ = false;
            setVisible(false);
        }
    };

    const core::ITrimFactory& factory = core::trimFactory();
    // The tracker and the draft come first, because the preview and most presenters below are
    // given references to them.
    tracker_ = core::modelFactory().createSelectedGestureTracker(
        room.getGestureCollection(), room.getUuidValue(),
        std::make_unique<AppDataDirectoryAdapter>());
    draft_ = core::modelFactory().createTrimDraft();
    // Uses the samples_ member by reference, so preview_ depends on it, the tracker and the draft
    // staying alive.
    preview_ = factory.createTrimPreview(samples_, std::make_unique<BackgroundWorkAdapter>(),
                                         previewPlayer, retirement, *tracker_, *draft_);
    // Made ahead because either branch of the choice below takes them. A conditional evaluates
    // just the branch it picks, so each pointer is moved once. The branch with the shared runner
    // needs both soundLoads and loadStates; if one is null, the committer is made without either.
    auto appData = std::make_unique<AppDataDirectoryAdapter>();
    auto trimmer = std::make_unique<AudioTrimmerAdapter>(core::modelFactory());
    auto decoder = std::make_unique<AudioDecoderAdapter>();
    // On the runner imports use, which the processor owns: a commit under
    // way when the editor closes still ends.
    auto committer = soundLoads != nullptr && loadStates != nullptr
                         ? factory.createTrimCommitter(std::move(appData), std::move(trimmer),
                                                       std::move(decoder), roomInUse, room,
                                                       *soundLoads, *loadStates)
                         : factory.createTrimCommitter(std::move(appData), std::move(trimmer),
                                                       std::move(decoder), roomInUse);

    // The centre of the overlay: it receives the committer, the Trim button with its hint, and
    // both views. The two view adapters are given the same cache_, and loadStates is passed on as
    // a pointer that may be null.
    presenters_.keep(factory.createTrimWaveformPresenter(
        std::make_unique<WaveformViewAdapter>(waveform_, cache_),
        std::make_unique<TrimNavigatorAdapter>(navigator_, cache_),
        std::make_unique<ButtonAdapter>(trim_), std::make_unique<LabelAdapter>(trimHint_),
        std::move(committer), std::make_unique<TrimNoticeAdapter>(*this), *this, *tracker_, *draft_,
        roomInUse, loadStates));
    // Both zoom buttons use the same kind of presenter on the same draft and differ in the
    // direction alone.
    presenters_.keep(factory.createTrimZoomPresenter(std::make_unique<ButtonAdapter>(zoomIn_),
                                                     *draft_, core::TrimZoomDirection::In));
    presenters_.keep(factory.createTrimZoomPresenter(std::make_unique<ButtonAdapter>(zoomOut_),
                                                     *draft_, core::TrimZoomDirection::Out));
    presenters_.keep(factory.createTrimSourceNameLabelPresenter(
        std::make_unique<LabelAdapter>(transport_.nameLabel()), *tracker_, room.getSamplePool()));
    // Gets an adapter for this component's visibility beside the play button, the player and the
    // preview. The stop, time and playhead presenters below are given the same player, so they
    // follow one playback.
    presenters_.keep(factory.createTrimPreviewPresenter(
        std::make_unique<ButtonAdapter>(transport_.playPauseButton()),
        std::make_unique<ClockAdapter>(), std::make_unique<ComponentVisibilityAdapter>(*this),
        previewPlayer, *preview_, *draft_));
    presenters_.keep(core::gestureEditorFactory().createStopButtonPresenter(
        std::make_unique<ButtonAdapter>(transport_.stopButton()), previewPlayer));
    // The length comes from the preview, not from the source sound, so the label counts against
    // the selected part.
    presenters_.keep(core::gestureEditorFactory().createTransportTimePresenter(
        std::make_unique<LabelAdapter>(transport_.timeLabel()), std::make_unique<ClockAdapter>(),
        previewPlayer, preview_->getDurationSecondsValue()));
    // Draws on the same waveform_ as the waveform presenter, through an adapter of its own, and is
    // given the draft beside the player.
    presenters_.keep(factory.createTrimPlayheadPresenter(
        std::make_unique<TrimPlayheadAdapter>(waveform_), std::make_unique<ClockAdapter>(),
        previewPlayer, *draft_));
}

// The presenters refer to the tracker, draft and preview, so they go while those still exist. The
// three callbacks capture `this` and are cut before the members are destroyed; the notice's would
// otherwise be able to call setVisible() in the middle of it.
TrimComponent::~TrimComponent() {
    presenters_.clear();
    notice_.onVisibilityChanged = nullptr;
    cancel_.onClick = nullptr;
    header_.onClose = nullptr;
}

// Leaves the hiding to the owner; with no onClose set, nothing happens.
void TrimComponent::close() {
    if (onClose)
        onClose();
}

void TrimComponent::setVisible(bool visible) {
    // Qualified to reach the base class, since a plain setVisible() would recurse. The overlay
    // comes to the front without taking keyboard focus.
    juce::Component::setVisible(visible);
    if (visible)
        toFront(false);
}

void TrimComponent::showNotice(const juce::String& title, const juce::String& text,
                               const juce::String& button) {
    // The notice is a child and cannot be seen while the overlay is hidden, so the overlay is
    // opened first and the flag remembers that. A second notice arriving meanwhile finds the
    // overlay visible and leaves the flag raised, so closing still follows.
    if (!isVisible()) {
        shownForNotice_ = true;
        setVisible(true);
    }
    notice_.tell(title, text, button);
}

// Worked out from the current size on each call, so paint() and resized() agree without a stored
// rectangle. A 1000 x 700 component gives {100, 70, 800, 560}.
juce::Rectangle<int> TrimComponent::panelBounds() const {
    const int pw = roundToInt(getWidth() * kPanelShare);
    const int ph = roundToInt(getHeight() * kPanelShare);
    return {(getWidth() - pw) / 2, (getHeight() - ph) / 2, pw, ph};
}

void TrimComponent::paint(juce::Graphics& g) {
    paintOverlayCard(g, panelBounds());
}

// Works downwards: header, then a centred block of navigator row, waveform and transport, then the
// buttons in what is left. For 1000 x 700 the header ends at y 100 and leaves 530; the waveform
// takes 307, the block 407, and it starts at 100 + 123 / 2 = 161.
void TrimComponent::resized() {
    // The notice covers the whole component, not just the panel.
    notice_.setBounds(getLocalBounds());
    const auto panel = panelBounds();
    const int px = panel.getX();
    const int py = panel.getY();
    const int pw = panel.getWidth();
    const int ph = panel.getHeight();

    const int hh = std::min(ph, kTrimHeaderHeight);
    header_.setBounds(px, py, pw, hh);
    const int y0 = py + hh;
    const int r = ph - hh;

    const int cw = roundToInt(pw * kContentShare);
    const int cx = px + (pw - cw) / 2;
    const int wh = roundToInt(r * kWaveformShare);
    const int block = wh + kBelowWaveform;
    const int top = y0 + (r - block) / 2;

    // The zoom buttons are 26 high in a row of 34, so they sit 4 below its top.
    const int nh = std::min(block, kNavigatorHeight);
    const int zoomY = top + (nh - kZoomSide) / 2;
    // The row is shared out from the left, each piece capped by the width still free, so no slot
    // becomes negative. The button keeps its 26 pixels and is centred on its slot: with 20 pixels
    // of content it starts 3 to the left.
    const int b1 = std::min(cw, kZoomSide);
    zoomOut_.setBounds(cx - (kZoomSide - b1) / 2, zoomY, kZoomSide, kZoomSide);
    const int g1 = std::min(cw - b1, kGap);
    const int b2 = std::min(cw - b1 - g1, kZoomSide);
    // Measured from the right edge: for content 720 wide starting at x 140 it lands at 834.
    zoomIn_.setBounds(cx + cw - (b2 + (kZoomSide - b2) / 2), zoomY, kZoomSide, kZoomSide);
    // With 720 pixels, 720 - 26 - 8 - 26 = 660 remain; the navigator gives up 8 of them as the gap
    // before the zoom-in button, so it runs from 174 to 826.
    const int rest = cw - b1 - g1 - b2;
    navigatorArea_.setBounds(cx + b1 + g1, top, rest - std::min(rest, kGap), nh);

    const int g = std::min(block - nh, kGap);
    waveformArea_.setBounds(cx, top + nh + g, cw, wh);
    // Placed from the waveform's bottom, 203 + 307 = 510, so it spans 518 to 568, which is exactly
    // the block's end.
    transport_.setBounds(cx, waveformArea_.getBottom() + kGap, cw, kTransportHeight);

    // Two buttons of 100 and a gap of 12 make 212, centred in the panel: 100 + (800 - 212) / 2 =
    // 394.
    const int bx = px + (pw - (2 * kTrimButtonWidth + kButtonGap)) / 2;
    // The space between transport and panel bottom, 630 - 568 = 62 here, puts the buttons at 568 +
    // 16 = 584.
    const int s = std::max(0, py + ph - transport_.getBottom());
    const int by = transport_.getBottom() + (s - kTrimButtonHeight) / 2;
    trim_.setBounds(bx, by, kTrimButtonWidth, kTrimButtonHeight);
    cancel_.setBounds(bx + kTrimButtonWidth + kButtonGap, by, kTrimButtonWidth, kTrimButtonHeight);
    // Left of "Trim", across the rest of the content's width.
    const int hintX = std::min(cx, bx);
    trimHint_.setBounds(hintX, by, std::max(0, bx - kButtonGap - hintX), kTrimButtonHeight);
}

} // namespace tk::qel
