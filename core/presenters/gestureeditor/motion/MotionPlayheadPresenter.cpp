#include "core/presenters/gestureeditor/motion/MotionPlayheadPresenter.h"

#include <utility>

#include "core/engine/PlayerReadout.h"

namespace tk::qel::core {

MotionPlayheadPresenter::MotionPlayheadPresenter(std::unique_ptr<IPlayhead> playhead,
                                                 std::unique_ptr<IClock> clock,
                                                 ISamplePlayer& player)
    : playhead_(std::move(playhead))
    , clock_(std::move(clock))
    , player_(player) {
    subscriptions_.add(*clock_, this);
    tick();
}

void MotionPlayheadPresenter::tick() {
    const float position = readPlayerPosition(player_);
    playhead_->setPosition(position);
    playhead_->setEnabled(playheadActive(player_, position));
}

} // namespace tk::qel::core
