/*
 * Builds a gesture's values and keeps what is derived from them in step: a trajectory change
 * rebuilds the raster, and a new dry clip updates the duration. Clips are stored before anyone is
 * told, so a listener that reads back gets the new one.
 */
#include "core/model/gesture/Gesture.h"

#include <atomic>
#include <utility>

#include "core/curves/Curves.h"
#include "core/factory/IValueFactory.h"

namespace tk::qel::core {

namespace {

// 64 bits: a process would have to make a gesture every nanosecond for
// centuries to run out.
std::uint64_t nextGestureIdentity() {
    // Adding 1 to the old count makes the first identity 1, so 0 is never given out. Relaxed order
    // is enough because only uniqueness matters.
    static std::atomic<std::uint64_t> last{0};
    return last.fetch_add(1, std::memory_order_relaxed) + 1;
}

} // namespace

// Members are initialised in the order the class declares them; raster_ reads trajectory_, so
// trajectory_ must stay declared before it.
Gesture::Gesture(const std::string& name, int key, const IValueFactory& factory)
    : identity_(nextGestureIdentity())
    , name_(factory.createStringValue(name))
    , key_(factory.createIntValue(key))
    , mixer_(factory)
    , trajectory_(factory.createTrajectoryValue(makeInitialTrajectory()))
    , raster_(rasterize(trajectory_->get()))
    , rebuilder_(*this)
    , motion_(factory.createMotionValue(makeInitialMotion()))
    , stereoWidth_(factory.createStereoWidthValue(makeInitialStereoWidth()))
    , soundfile_(factory.createStringValue(std::string()))
    , color_(factory.createStringValue(kUnassignedColor))
    , segment_(factory)
    , renderOptions_(factory)
    , audioDuration_(factory.createFloatValue(0.0f)) {
    trajectory_->addListener(&rebuilder_);
}

Gesture::Gesture(const std::string& name, int key)
    : Gesture(name, key, valueFactory()) {}

Gesture::~Gesture() {
    // The rebuilder is destroyed before the trajectory value, which must not keep a pointer to it.
    trajectory_->removeListener(&rebuilder_);
}

void Gesture::TrajectoryRebuilder::valueChanged(std::vector<TrajectoryNode> nodes) {
    gesture_.raster_ = rasterize(nodes);
}

void Gesture::setAudioCache(std::shared_ptr<const AudioClip> clip) {
    audioCache_ = std::move(clip);
    audioDuration_->set(audioCache_ ? static_cast<float>(audioCache_->getDuration()) : 0.0f);
    listeners_.notify([](Listener& listener) { listener.audioCacheChanged(); });
}

void Gesture::setBinauralCache(std::shared_ptr<const AudioClip> clip) {
    binauralCache_ = std::move(clip);
    listeners_.notify([](Listener& listener) { listener.binauralCacheChanged(); });
}

void Gesture::addListener(Listener* listener) {
    listeners_.add(listener);
}

void Gesture::removeListener(Listener* listener) {
    listeners_.remove(listener);
}

} // namespace tk::qel::core
