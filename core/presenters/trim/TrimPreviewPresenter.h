#pragma once

#include <memory>

#include "core/engine/ISamplePlayer.h"
#include "core/import/ITrimDraft.h"
#include "core/import/ITrimPreview.h"
#include "core/platform/IClock.h"
#include "core/values/IPresenter.h"
#include "core/values/IValue.h"
#include "core/values/Subscriptions.h"
#include "core/views/IButton.h"

namespace tk::qel::core {

// The trim overlay's play/stop button: a click stops the sounding preview
// player, or asks the preview for the draft's excerpt and starts the player
// as soon as the excerpt has reached it (at once when the excerpt was there
// at once; a failed load starts whatever the player held before). Until then
// the button shows the play as started, and a second click or the overlay's
// hiding calls it off. The button shows whether the player sounds at the
// ticks of its own 16 ms clock, and the preview stops whenever the overlay is
// hidden. While the overlay shows and the player is still, the preview's
// duration follows the selection (measured at the tick after a change of it,
// and when the overlay opens), so the transport reads the selected length
// before the first play. [message thread]
class TrimPreviewPresenter final : public IPresenter,
                                   public IButton::Listener,
                                   public IClock::Listener,
                                   public IValue<bool>::Listener,
                                   public ITrimDraft::Listener {
public:
    // `overlayVisible` is the view's value of the overlay's visibility, owned
    // here. Registers with the button, the clock, the visibility and the
    // draft, in this order, and shows the player's state.
    TrimPreviewPresenter(std::unique_ptr<IButton> button, std::unique_ptr<IClock> clock,
                         std::unique_ptr<IValue<bool>> overlayVisible, ISamplePlayer& player,
                         ITrimPreview& preview, ITrimDraft& draft);

    TrimPreviewPresenter(const TrimPreviewPresenter&) = delete;
    TrimPreviewPresenter& operator=(const TrimPreviewPresenter&) = delete;

    void clicked() override;
    void tick() override;
    // While the button shows another state than the player's, a play waits
    // for its excerpt, or the overlay shows a selection not measured yet.
    bool needsTicks() const override;
    void valueChanged(bool visible) override;
    // A new selection is measured at the next tick: wakes the clock.
    void viewMoved() override {}
    void trimChanged() override;

private:
    // What the button shows: the player sounds or a play waits.
    bool playShown() const { return player_.isPlaying() || playWaiting_; }

    std::unique_ptr<IButton> button_;
    std::unique_ptr<IClock> clock_;
    std::unique_ptr<IValue<bool>> overlayVisible_;
    ISamplePlayer& player_;
    ITrimPreview& preview_;
    bool shownPlaying_ = false;
    // A click asked for a play that waits for the preview's excerpt.
    bool playWaiting_ = false;
    // Last, so that it unregisters before any other member goes.
    Subscriptions subscriptions_;
};

} // namespace tk::qel::core
