#pragma once

#include <memory>

#include "core/import/GestureLoadStates.h"
#include "core/import/ITrimCommitter.h"
#include "core/import/ITrimDraft.h"
#include "core/model/gesture/ISelectedGestureTracker.h"
#include "core/presenters/trim/ITrimNavigator.h"
#include "core/presenters/trim/ITrimWaveform.h"
#include "core/values/IPresenter.h"
#include "core/values/IValue.h"
#include "core/values/Subscriptions.h"
#include "core/views/IButton.h"
#include "core/views/ILabel.h"
#include "core/views/INotice.h"
#include "core/views/IShowable.h"

namespace tk::qel::core {

// The heart of the trim overlay: shows the selected gesture's whole stored
// sample on the waveform and the navigator strip, keeps the trim draft in step
// with the user's selection, fades and view, and commits the draft when the
// overlay's trim button is pressed.
//
// The waveform works in ratios of the shown window, the draft and the
// navigator in ratios of the whole sound; fades are ratios of the kept part
// and pass unconverted. The draft is loaded from the gesture's segment at
// construction and whenever the selected source changes (another gesture,
// another room, a new sound), never on opening the overlay, so an abandoned
// edit is still there when the overlay opens again. Loading also announces
// the reset view to every listener of the draft, so the zoom buttons follow.
//
// The trim button closes the overlay first; a non-empty kept range is then
// committed (in the background where the committer has a runner; the draft
// stays meanwhile, so nothing of the user's edit is lost when it fails), and
// a commit that fails or is dropped because the gesture, its sound or the
// room changed meanwhile (the gesture keeps its sound, segment and dry clip)
// is told to the user through the notice. While another instance
// holds the room (`roomInUse`, the editor state's flag) nothing is committed
// and the notice says so; the draft stays for a later try. An empty kept
// range is dropped silently.
//
// While something else reads the selected gesture's sound (an import, the
// room's opening: the committer would refuse the commit), the trim button is
// unavailable and the hint says why, so the user learns it before choosing
// to trim rather than after; the edit can go on meanwhile. [message thread]
class TrimWaveformPresenter final : public IPresenter,
                                    public ITrimWaveform::Listener,
                                    public ITrimNavigator::Listener,
                                    public IButton::Listener,
                                    public ISelectedGestureTracker::Listener,
                                    public ITrimDraft::Listener,
                                    public GestureLoadStates::Listener {
public:
    // Registers with the waveform, the navigator, the button, the tracker,
    // the draft and the load states (none: nothing is read in the
    // background), in this order, then shows the selected source.
    TrimWaveformPresenter(std::unique_ptr<ITrimWaveform> waveform,
                          std::unique_ptr<ITrimNavigator> navigator,
                          std::unique_ptr<IButton> trimButton, std::unique_ptr<ILabel> hint,
                          std::unique_ptr<ITrimCommitter> committer,
                          std::unique_ptr<INotice> notice, IShowable& overlay,
                          ISelectedGestureTracker& tracker, ITrimDraft& draft,
                          const IValue<bool>& roomInUse, GestureLoadStates* loadStates);

    TrimWaveformPresenter(const TrimWaveformPresenter&) = delete;
    TrimWaveformPresenter& operator=(const TrimWaveformPresenter&) = delete;

    void selectedSourceChanged() override;
    void selectionChanged(float start, float end) override;
    void fadeChanged(float fadeIn, float fadeOut) override;
    void viewChanged(float start, float end) override;
    void viewMoved() override;
    void clicked() override;
    void loadStatesChanged() override;

    // What the hint says while the selected gesture's sound is being read.
    static constexpr const char* kStillReadingHint = "The sound is still loading.";

private:
    void update();
    // Makes the trim button available unless there is no gesture or the
    // committer would refuse it, and the hint tell why it is not.
    void showAvailability();
    void render();
    // Tells the user of a commit that did not apply.
    void tellEnd(ITrimCommitter::End end);

    std::unique_ptr<ITrimWaveform> waveform_;
    std::unique_ptr<ITrimNavigator> navigator_;
    std::unique_ptr<IButton> trimButton_;
    std::unique_ptr<ILabel> hint_;
    std::unique_ptr<ITrimCommitter> committer_;
    std::unique_ptr<INotice> notice_;
    IShowable& overlay_;
    ISelectedGestureTracker& tracker_;
    ITrimDraft& draft_;
    const IValue<bool>& roomInUse_;
    // Last, so that it unregisters before any other member goes.
    Subscriptions subscriptions_;
};

} // namespace tk::qel::core
