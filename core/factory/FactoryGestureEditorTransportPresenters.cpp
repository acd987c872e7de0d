/*
 * Creates the presenters for the gesture editor's playback controls: play and stop buttons,
 * play-button enabling, the time label and the playhead. Four of them receive an ISamplePlayer by
 * reference, so handing them the same player ties them to one playback without any of them owning
 * it. A clock, where needed, is owned by its presenter, so it takes a separate IClock object for
 * each such call.
 */
#include "core/factory/Factory.h"

#include <utility>

#include "core/presenters/gestureeditor/transport/PlayButtonEnablePresenter.h"
#include "core/presenters/gestureeditor/transport/PlayButtonPresenter.h"
#include "core/presenters/gestureeditor/transport/PlayheadPresenter.h"
#include "core/presenters/gestureeditor/transport/StopButtonPresenter.h"
#include "core/presenters/gestureeditor/transport/TransportTimePresenter.h"

namespace tk::qel::core {

// Enabling is fed by the soundfile value and not by the player. If this and the play button
// presenter drive the same widget, each needs its own wrapper object, because two unique_ptrs must
// not own one object.
std::unique_ptr<IPresenter>
Factory::createPlayButtonEnablePresenter(std::unique_ptr<IEnableable> view,
                                         IValue<std::string>& soundfile) const {
    return std::make_unique<PlayButtonEnablePresenter>(std::move(view), soundfile);
}

// Player and duration are both passed in by reference; the duration comes from its own value and
// is not something the caller reads off the player first.
std::unique_ptr<IPresenter> Factory::createTransportTimePresenter(std::unique_ptr<ILabel> label,
                                                                  std::unique_ptr<IClock> clock,
                                                                  ISamplePlayer& player,
                                                                  IValue<float>& duration) const {
    return std::make_unique<TransportTimePresenter>(std::move(label), std::move(clock), player,
                                                    duration);
}

std::unique_ptr<IPresenter> Factory::createPlayButtonPresenter(std::unique_ptr<IButton> button,
                                                               std::unique_ptr<IClock> clock,
                                                               ISamplePlayer& player) const {
    return std::make_unique<PlayButtonPresenter>(std::move(button), std::move(clock), player);
}

// Unlike the play button presenter, this one gets no clock, so it has no timer of its own to work
// from.
std::unique_ptr<IPresenter> Factory::createStopButtonPresenter(std::unique_ptr<IButton> button,
                                                               ISamplePlayer& player) const {
    return std::make_unique<StopButtonPresenter>(std::move(button), player);
}

// The motion nodes are passed along with the player, giving the playhead presenter both the
// playback and the gesture's timing data.
std::unique_ptr<IPresenter>
Factory::createPlayheadPresenter(std::unique_ptr<IPlayhead> playhead, std::unique_ptr<IClock> clock,
                                 ISamplePlayer& player,
                                 IValue<std::vector<MotionNode>>& motion) const {
    return std::make_unique<PlayheadPresenter>(std::move(playhead), std::move(clock), player,
                                               motion);
}

} // namespace tk::qel::core
