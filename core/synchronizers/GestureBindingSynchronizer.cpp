#include "core/synchronizers/GestureBindingSynchronizer.h"

#include <utility>

#include "core/engine/ISamplePlayer.h"
#include "core/model/Gesture.h"
#include "core/platform/IClock.h"
#include "core/synchronizers/GestureEqualizerSynchronizer.h"
#include "core/synchronizers/GestureGainSynchronizer.h"
#include "core/synchronizers/GestureSamplePlayerLoadSynchronizer.h"
#include "core/synchronizers/GestureSendSynchronizer.h"

namespace tk::qel::core {

GestureBindingSynchronizer::GestureBindingSynchronizer(Gesture& gesture, ISamplePlayer& player,
                                                       IEqualizer& equalizer, IGain& gain,
                                                       ISend& send, IClipRetirement& retirement,
                                                       std::unique_ptr<IClock> clock,
                                                       GestureRenderStates& renderStates)
    : player_(player) {
    Mixer& mixer = gesture.getMixer();
    children_.push_back(std::make_unique<GestureSamplePlayerLoadSynchronizer>(
        player, retirement, std::move(clock), renderStates, gesture));
    children_.push_back(std::make_unique<GestureEqualizerSynchronizer>(
        mixer.getLowValue(), mixer.getMidValue(), mixer.getHighValue(), equalizer));
    children_.push_back(std::make_unique<GestureGainSynchronizer>(mixer.getGainValue(), gain));
    children_.push_back(std::make_unique<GestureSendSynchronizer>(mixer.getSendValue(), send));
}

GestureBindingSynchronizer::~GestureBindingSynchronizer() {
    player_.stop();
    while (!children_.empty())
        children_.pop_back();
}

} // namespace tk::qel::core
