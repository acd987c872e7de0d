/*
 * Joins the waveform, the navigator and the draft: the user's edits are written to the draft, and
 * a moved view comes back through viewMoved(), which redraws both views. A change of source runs
 * update(), which reloads the draft before anything is drawn. A click closes the overlay and hands
 * the draft to the committer, whose outcome goes to tellEnd(). Edits are ignored while no gesture
 * is selected.
 */
#include "core/presenters/trim/TrimWaveformPresenter.h"

#include <optional>
#include <string>
#include <utility>

#include "core/model/gesture/Gesture.h"
#include "core/views/RoomInUseNotice.h"

namespace tk::qel::core {

TrimWaveformPresenter::TrimWaveformPresenter(
    std::unique_ptr<ITrimWaveform> waveform, std::unique_ptr<ITrimNavigator> navigator,
    std::unique_ptr<IButton> trimButton, std::unique_ptr<ILabel> hint,
    std::unique_ptr<ITrimCommitter> committer, std::unique_ptr<INotice> notice, IShowable& overlay,
    ISelectedGestureTracker& tracker, ITrimDraft& draft, const IValue<bool>& roomInUse,
    GestureLoadStates* loadStates)
    : waveform_(std::move(waveform))
    , navigator_(std::move(navigator))
    , trimButton_(std::move(trimButton))
    , hint_(std::move(hint))
    , committer_(std::move(committer))
    , notice_(std::move(notice))
    , overlay_(overlay)
    , tracker_(tracker)
    , draft_(draft)
    , roomInUse_(roomInUse) {
    subscriptions_.add(*waveform_, this);
    subscriptions_.add(*navigator_, this);
    subscriptions_.add(*trimButton_, this);
    subscriptions_.add(tracker_, this);
    subscriptions_.add(draft_, this);
    if (loadStates != nullptr)
        subscriptions_.add(*loadStates, this);
    // Needs the draft registration above: update() draws only through the viewMoved() that its
    // setView() call brings back.
    update();
}

void TrimWaveformPresenter::selectedSourceChanged() {
    update();
}

void TrimWaveformPresenter::selectionChanged(float start, float end) {
    if (tracker_.getSelectedGesture() == nullptr)
        return;
    // The reverse of the conversion in render(): from ratios of the window to ratios of the whole
    // sound.
    draft_.setTrim(draft_.toAbsoluteRatio(start), draft_.toAbsoluteRatio(end));
    // Read back from the draft, so the navigator marks the range the draft holds even where it
    // differs from the one requested.
    navigator_->setMarkedRange(draft_.getTrimStart(), draft_.getTrimEnd());
}

void TrimWaveformPresenter::fadeChanged(float fadeIn, float fadeOut) {
    if (tracker_.getSelectedGesture() == nullptr)
        return;
    draft_.setFades(fadeIn, fadeOut);
}

void TrimWaveformPresenter::viewChanged(float start, float end) {
    if (tracker_.getSelectedGesture() == nullptr)
        return;
    draft_.setView(start, end); // renders through viewMoved
}

void TrimWaveformPresenter::viewMoved() {
    // The zoom buttons can move the draft's view without a selected gesture; the cleared waveform
    // must then stay empty.
    if (tracker_.getSelectedGesture() == nullptr)
        return;
    render();
}

void TrimWaveformPresenter::clicked() {
    overlay_.setVisible(false);
    Gesture* gesture = tracker_.getSelectedGesture();
    if (gesture == nullptr || !draft_.isCommittable())
        return;
    // The committer refuses too; the user is told the real reason.
    if (roomInUse_.get()) {
        tellEnd(ITrimCommitter::End::roomInUse);
        return;
    }
    const std::optional<std::string> roomUuid = tracker_.getRoomUuid();
    // Without a room there is nothing to commit into, so the click ends with the same notice as a
    // failed write.
    if (!roomUuid) {
        tellEnd(ITrimCommitter::End::failed);
        return;
    }
    // The committer calls back only while it lives, and this presenter owns
    // it.
    committer_->commitInBackground(*gesture, *roomUuid, tracker_.getSourcePath(), draft_,
                                   [this](ITrimCommitter::End end) { tellEnd(end); });
}

void TrimWaveformPresenter::loadStatesChanged() {
    showAvailability();
}

void TrimWaveformPresenter::showAvailability() {
    const Gesture* gesture = tracker_.getSelectedGesture();
    // The null test comes first because isBusy() needs a gesture to ask about. The result is
    // worked out afresh on each call, so no stored flag can go stale when the selection changes.
    const bool reading = gesture != nullptr && committer_->isBusy(*gesture);
    trimButton_->setEnabled(gesture != nullptr && !reading);
    hint_->setText(reading ? kStillReadingHint : "");
}

void TrimWaveformPresenter::tellEnd(ITrimCommitter::End end) {
    switch (end) {
    case ITrimCommitter::End::applied:
        return;
    case ITrimCommitter::End::roomInUse:
        tellRoomInUse(*notice_, "the trim cannot be applied");
        return;
    case ITrimCommitter::End::changed:
        notice_->notify("TRIM NOT APPLIED",
                        "The gesture, its sound or the room changed while the trim was being "
                        "made, so the trim was dropped.",
                        "OK");
        return;
    case ITrimCommitter::End::busy:
        notice_->notify("TRIM NOT APPLIED",
                        "The gesture's sound is still being read; try the trim again when it has "
                        "loaded.",
                        "OK");
        return;
    // Leaves the switch instead of returning, so a value without a case of its own would also end
    // in the notice below.
    case ITrimCommitter::End::failed:
        break;
    }
    notice_->notify(
        "TRIM NOT APPLIED",
        "The trimmed sound could not be written, so the gesture keeps its previous sound.", "OK");
}

void TrimWaveformPresenter::update() {
    Gesture* gesture = tracker_.getSelectedGesture();
    if (gesture == nullptr) {
        // The draft keeps its contents here; the null checks in the handlers stop this presenter
        // from editing or drawing it.
        waveform_->clear();
        navigator_->clear();
        showAvailability();
        return;
    }
    // Must precede the setView() call below, which would otherwise announce the previous sound's
    // view.
    draft_.loadFrom(gesture->getSegment());
    waveform_->setSelectionEnabled(true);
    waveform_->setFadeEnabled(true);
    // The navigator gets its file here because render() passes it only the view and the marked
    // range, while the waveform gets its path on every render.
    navigator_->showFile(tracker_.getSourcePath());
    // loadFrom resets the view to the whole sound without telling anyone;
    // setting that view again tells every listener of the draft (the zoom
    // buttons included), and this presenter renders in viewMoved.
    draft_.setView(draft_.getViewStart(), draft_.getViewEnd());
    showAvailability();
}

void TrimWaveformPresenter::render() {
    const float viewStart = draft_.getViewStart();
    const float viewEnd = draft_.getViewEnd();
    const float trimStart = draft_.getTrimStart();
    const float trimEnd = draft_.getTrimEnd();
    waveform_->showFileRange(tracker_.getSourcePath(), viewStart, viewEnd);
    // With the view at 0.2..0.6, a kept range of 0.3..0.5 becomes 0.25..0.75 of the window. The
    // navigator below takes the same range unconverted.
    waveform_->setSelection(draft_.toViewRatio(trimStart), draft_.toViewRatio(trimEnd));
    waveform_->setFade(draft_.getFadeIn(), draft_.getFadeOut());
    navigator_->setView(viewStart, viewEnd);
    navigator_->setMarkedRange(trimStart, trimEnd);
}

} // namespace tk::qel::core
