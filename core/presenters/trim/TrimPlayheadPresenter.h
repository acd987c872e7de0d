#pragma once

#include <memory>

#include "core/engine/ISamplePlayer.h"
#include "core/import/ITrimDraft.h"
#include "core/platform/IClock.h"
#include "core/values/IPresenter.h"
#include "core/values/Subscriptions.h"
#include "core/views/IPlayhead.h"

namespace tk::qel::core {

// The playhead over the trim overlay's waveform. On every tick of its own
// 16 ms clock, while the preview player sounds, it places the playhead at the
// player's position within the draft's current kept range, as a ratio of the
// shown window, and shows it only while that lies inside the window; a
// stopped player hides it. Moving the selection while the preview sounds
// moves the playhead with it, although the loaded excerpt stays as it was
// until the next play. [message thread]
class TrimPlayheadPresenter final : public IPresenter, public IClock::Listener {
public:
    // Registers with the clock and hides the playhead.
    TrimPlayheadPresenter(std::unique_ptr<IPlayhead> playhead, std::unique_ptr<IClock> clock,
                          ISamplePlayer& player, const ITrimDraft& draft);

    TrimPlayheadPresenter(const TrimPlayheadPresenter&) = delete;
    TrimPlayheadPresenter& operator=(const TrimPlayheadPresenter&) = delete;

    void tick() override;
    // While the player sounds, or the playhead still shows.
    bool needsTicks() const override { return shownEnabled_ || player_.isPlaying(); }

private:
    std::unique_ptr<IPlayhead> playhead_;
    std::unique_ptr<IClock> clock_;
    ISamplePlayer& player_;
    const ITrimDraft& draft_;
    bool shownEnabled_ = false;
    // Last, so that it unregisters before any other member goes.
    Subscriptions subscriptions_;
};

} // namespace tk::qel::core
