#pragma once

#include <memory>

#include "core/engine/ISamplePlayer.h"
#include "core/platform/IClock.h"
#include "core/values/IPresenter.h"
#include "core/values/Subscriptions.h"
#include "core/views/IEnableable.h"

namespace tk::qel::core {

// Forbids editing a curve (path, heights, motion or width) while the
// editor's player sounds: at construction and on every tick of its own 16 ms
// clock, tells the editor whether it is enabled, whether or not that changed.
// [message thread]
class TrajectoryEditEnablePresenter final : public IPresenter, public IClock::Listener {
public:
    // Registers with the clock and pushes.
    TrajectoryEditEnablePresenter(std::unique_ptr<IEnableable> view, std::unique_ptr<IClock> clock,
                                  ISamplePlayer& player);

    TrajectoryEditEnablePresenter(const TrajectoryEditEnablePresenter&) = delete;
    TrajectoryEditEnablePresenter& operator=(const TrajectoryEditEnablePresenter&) = delete;

    void tick() override;
    // While the view's state is not the player's.
    bool needsTicks() const override;

private:
    std::unique_ptr<IEnableable> view_;
    std::unique_ptr<IClock> clock_;
    ISamplePlayer& player_;
    bool shownEnabled_ = true;
    // Last, so that it unregisters before any other member goes.
    Subscriptions subscriptions_;
};

} // namespace tk::qel::core
