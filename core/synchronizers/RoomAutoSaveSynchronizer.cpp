#include "core/synchronizers/RoomAutoSaveSynchronizer.h"

#include <utility>

#include "core/model/Gesture.h"
#include "core/model/Room.h"
#include "core/platform/IDragState.h"
#include "core/storage/IRoomSaver.h"

namespace tk::qel::core {

RoomAutoSaveSynchronizer::RoomAutoSaveSynchronizer(IRoomSaver& saver, Room& room,
                                                   std::unique_ptr<IClock> clock,
                                                   std::unique_ptr<IDragState> drag)
    : saver_(saver)
    , room_(room)
    , clock_(std::move(clock))
    , drag_(std::move(drag)) {
    followRoom(true);
    room_.addListener(this);
    room_.getUuidValue().addListener(this);
    for (const auto& gesture : room_.getGestures()) {
        followGesture(*gesture, true);
        followed_.push_back(gesture.get());
    }
    clock_->addListener(this);
}

RoomAutoSaveSynchronizer::~RoomAutoSaveSynchronizer() {
    clock_->removeListener(this);
    for (Gesture* gesture : followed_)
        followGesture(*gesture, false);
    room_.getUuidValue().removeListener(this);
    room_.removeListener(this);
    followRoom(false);
}

template <typename T>
void RoomAutoSaveSynchronizer::follow(IValue<T>& value, ChangeHook<T>& hook, bool add) {
    if (add)
        value.addListener(&hook);
    else
        value.removeListener(&hook);
}

void RoomAutoSaveSynchronizer::followRoom(bool add) {
    follow(room_.getNameValue(), texts_, add);
    for (IValue<float>* value :
         {&room_.getWidthValue(), &room_.getHeightValue(), &room_.getDepthValue(),
          &room_.getMasterGainValue(), &room_.getAbsorptionValue(), &room_.getHFDampingValue(),
          &room_.getScatteringValue(), &room_.getRT60Value()})
        follow(*value, numbers_, add);
}

void RoomAutoSaveSynchronizer::followGesture(Gesture& gesture, bool add) {
    for (IValue<std::string>* value :
         {&gesture.getNameValue(), &gesture.getSoundfileValue(), &gesture.getColorValue()})
        follow(*value, texts_, add);
    follow(gesture.getKeyValue(), keys_, add);
    follow(gesture.getTrajectoryValue(), trajectories_, add);
    follow(gesture.getMotionValue(), motions_, add);
    follow(gesture.getStereoWidthValue(), widths_, add);
    Mixer& mixer = gesture.getMixer();
    Segment& segment = gesture.getSegment();
    RenderOptions& options = gesture.getRenderOptions();
    for (IValue<float>* value :
         {&mixer.getGainValue(), &mixer.getLowValue(), &mixer.getMidValue(), &mixer.getHighValue(),
          &mixer.getSendValue(), &segment.getTrimStartValue(), &segment.getTrimEndValue(),
          &segment.getFadeInValue(), &segment.getFadeOutValue(), &options.getDopplerValue()})
        follow(*value, numbers_, add);
    for (IValue<bool>* value :
         {&options.getDirectValue(), &options.getFirstOrderReflectionsValue(),
          &options.getSecondOrderReflectionsValue(), &options.getThirdOrderReflectionsValue(),
          &options.getFourthOrderReflectionsValue()})
        follow(*value, flags_, add);
}

void RoomAutoSaveSynchronizer::gesturesChanged(
    const std::vector<std::unique_ptr<Gesture>>& gestures) {
    // The gestures that left the list still exist during this announcement.
    for (Gesture* gesture : followed_)
        followGesture(*gesture, false);
    followed_.clear();
    for (const auto& gesture : gestures) {
        followGesture(*gesture, true);
        followed_.push_back(gesture.get());
    }
    roomChanged();
}

void RoomAutoSaveSynchronizer::valueChanged(std::optional<std::string>) {
    ticksToSave_ = -1;
}

void RoomAutoSaveSynchronizer::roomChanged() {
    ticksToSave_ = kSaveDelayTicks;
    clock_->wake();
}

void RoomAutoSaveSynchronizer::tick() {
    if (ticksToSave_ < 0 || drag_->isDragInProgress())
        return;
    if (--ticksToSave_ > 0)
        return;
    if (!room_.getUuidValue().get() || saver_.save())
        ticksToSave_ = -1;
    else
        ticksToSave_ = kRetryDelayTicks;
}

} // namespace tk::qel::core
