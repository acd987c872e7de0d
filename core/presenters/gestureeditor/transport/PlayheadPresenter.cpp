#include "core/presenters/gestureeditor/transport/PlayheadPresenter.h"

#include <utility>

#include "core/curves/Curves.h"
#include "core/engine/PlayerReadout.h"

namespace tk::qel::core {

PlayheadPresenter::PlayheadPresenter(std::unique_ptr<IPlayhead> playhead,
                                     std::unique_ptr<IClock> clock, ISamplePlayer& player,
                                     IValue<std::vector<MotionNode>>& motion)
    : playhead_(std::move(playhead))
    , clock_(std::move(clock))
    , player_(player)
    , motion_(motion) {
    subscriptions_.add(*clock_, this);
    tick();
}

void PlayheadPresenter::tick() {
    const float position = readPlayerPosition(player_);
    playhead_->setPosition(sampleMotion(motion_.get(), position));
    playhead_->setEnabled(playheadActive(player_, position));
}

} // namespace tk::qel::core
