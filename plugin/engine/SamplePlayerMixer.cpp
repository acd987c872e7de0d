/*
 * Keeps a list of bindings, each tying a gesture to the engine player of the key it had when
 * bound, through a synchronizer that does the ongoing work. Lookups by gesture search that list,
 * while lookups by key go straight to the engine and never touch it. All bindings share one
 * retirement, so it is made before the first of them and released after the last.
 */
#include "plugin/engine/SamplePlayerMixer.h"

#include <algorithm>
#include <utility>

#include "core/engine/IClipRetirement.h"
#include "core/engine/PlayerControls.h"
#include "core/factory/ISynchronizerFactory.h"
#include "core/model/errors/PlayerNotFoundException.h"
#include "core/model/gesture/Gesture.h"
#include "core/platform/IClock.h"
#include "core/values/ISynchronizer.h"

namespace tk::qel {

SamplePlayerMixer::SamplePlayerMixer(core::GestureRenderStates& renderStates,
                                     ClockFactory makeClock)
    : renderStates_(renderStates)
    , makeClock_(std::move(makeClock))
    , engine_(dspFactory_)
    , retirement_(core::synchronizerFactory().createClipRetirement(makeClock_(), engine_)) {}

// Popping from the back fixes the order of destruction. The retirement goes last because each
// synchronizer was given a reference to it.
SamplePlayerMixer::~SamplePlayerMixer() {
    while (!bindings_.empty())
        bindings_.pop_back();
    retirement_.reset();
}

core::ISamplePlayer& SamplePlayerMixer::getPlayer(core::Gesture& gesture) {
    for (const Binding& binding : bindings_) {
        // Uses the key stored at binding time: a gesture bound at key 60 and then moved to 62
        // still gets player 60.
        if (binding.gesture == &gesture)
            return engine_.getPlayer(static_cast<std::size_t>(binding.key));
    }
    throw core::PlayerNotFoundException("no player is bound to the gesture");
}

core::ISamplePlayer& SamplePlayerMixer::playerForKey(int key) {
    // Checked before the cast, which would turn -1 into a huge index.
    if (key < core::kLowestKey || key > core::kHighestKey)
        return silentPlayer_;
    return engine_.getPlayer(static_cast<std::size_t>(key));
}

bool SamplePlayerMixer::isBound(core::Gesture& gesture) const {
    return std::any_of(bindings_.begin(), bindings_.end(),
                       [&gesture](const Binding& binding) { return binding.gesture == &gesture; });
}

void SamplePlayerMixer::bind(core::Gesture& gesture) {
    const int key = gesture.getKeyValue().get();
    if (isBound(gesture) || key < core::kLowestKey || key > core::kHighestKey)
        return;
    audio::SamplePlayer& enginePlayer = engine_.getPlayer(static_cast<std::size_t>(key));
    Binding binding{&gesture, static_cast<std::uint64_t>(key), nullptr};
    binding.synchronizer = core::synchronizerFactory().createGestureBindingSynchronizer(
        gesture, core::playerControlsOf(enginePlayer), *retirement_, makeClock_(), renderStates_);
    bindings_.push_back(std::move(binding));
}

void SamplePlayerMixer::unbind(core::Gesture& gesture) {
    std::vector<Binding> removed;
    for (auto it = bindings_.begin(); it != bindings_.end();) {
        if (it->gesture == &gesture) {
            // Moving out leaves a null synchronizer behind, so the erase runs no synchronizer's
            // destructor while the list is changing.
            removed.push_back(std::move(*it));
            it = bindings_.erase(it);
        } else {
            ++it;
        }
    }
    // Destroyed once the list is consistent again: their destruction reaches
    // the render states, whose listeners may ask this mixer.
    while (!removed.empty())
        removed.pop_back();
}

std::vector<core::Gesture*> SamplePlayerMixer::getBoundGestures() const {
    std::vector<core::Gesture*> gestures;
    gestures.reserve(bindings_.size());
    for (const Binding& binding : bindings_)
        gestures.push_back(binding.gesture);
    return gestures;
}

} // namespace tk::qel
