/*
 * Builds the four children that carry one gesture's settings to one player and owns them until the
 * binding ends. After construction this class forwards nothing itself; the children follow the
 * gesture. A compile-time check ties the list of bound mixer parameters to the settings tables, so
 * the list, the tables and the children made in the constructor have to change together.
 */
#include "core/synchronizers/GestureBindingSynchronizer.h"

#include <array>
#include <utility>

#include "core/engine/ISamplePlayer.h"
#include "core/model/gesture/Gesture.h"
#include "core/model/gesture/GestureSettings.h"
#include "core/platform/IClock.h"
#include "core/synchronizers/GestureEqualizerSynchronizer.h"
#include "core/synchronizers/GestureGainSynchronizer.h"
#include "core/synchronizers/GestureSamplePlayerLoadSynchronizer.h"
#include "core/synchronizers/GestureSendSynchronizer.h"

namespace tk::qel::core {

namespace {

// The mixer values bound below. A gesture setting declared to reach the
// engine needs a binding here, or the engine would never hear it.
constexpr std::array kBoundToTheEngine{MixParameter::Gain, MixParameter::Low, MixParameter::Mid,
                                       MixParameter::High, MixParameter::Send};

// Checks both directions: each listed parameter must be flagged for the engine, and the number of
// flagged gesture settings must equal the length of the list. With five listed, a sixth flagged
// setting gives 6 against 5 and stops the build. The count is conclusive only while the list holds
// no duplicate.
constexpr bool everyEngineSettingIsBound() {
    for (const MixParameter parameter : kBoundToTheEngine)
        if (!kMixSettings[indexOf(parameter)].use.engine)
            return false;
    return countSettings(kGestureSettings, [](const SettingUse& use) { return use.engine; }) ==
           kBoundToTheEngine.size();
}

static_assert(everyEngineSettingIsBound(),
              "every gesture setting that reaches the engine is bound to the gesture's player");

} // namespace

GestureBindingSynchronizer::GestureBindingSynchronizer(Gesture& gesture,
                                                       const PlayerControls& player,
                                                       IClipRetirement& retirement,
                                                       std::unique_ptr<IClock> clock,
                                                       GestureRenderStates& renderStates)
    : player_(player.player) {
    Mixer& mixer = gesture.getMixer();
    children_.push_back(std::make_unique<GestureSamplePlayerLoadSynchronizer>(
        player.player, retirement, std::move(clock), renderStates, gesture));
    children_.push_back(std::make_unique<GestureEqualizerSynchronizer>(
        mixer.getLowValue(), mixer.getMidValue(), mixer.getHighValue(), player.equalizer));
    children_.push_back(
        std::make_unique<GestureGainSynchronizer>(mixer.getGainValue(), player.gain));
    children_.push_back(
        std::make_unique<GestureSendSynchronizer>(mixer.getSendValue(), player.send));
}

GestureBindingSynchronizer::~GestureBindingSynchronizer() {
    // The load child's destructor unloads its clips without asking whether the player is sounding,
    // so the stop has to come before that child goes.
    player_.stop();
    // A vector's own destructor promises no element order, hence the explicit pops from the back.
    while (!children_.empty())
        children_.pop_back();
}

} // namespace tk::qel::core
