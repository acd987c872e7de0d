#include "core/synchronizers/RoomBinauralizeSynchronizer.h"

#include <algorithm>
#include <utility>

#include "core/factory/ISynchronizerFactory.h"
#include "core/model/Gesture.h"
#include "core/model/Room.h"
#include "core/platform/IAppDataDirectory.h"
#include "core/platform/IAudioDecoder.h"
#include "core/platform/IAudioEncoder.h"

namespace tk::qel::core {

RoomBinauralizeSynchronizer::RoomBinauralizeSynchronizer(
    std::unique_ptr<ISynchronizerFactory> factory, std::unique_ptr<IAppDataDirectory> directory,
    std::unique_ptr<IAudioDecoder> decoder, std::unique_ptr<IAudioEncoder> encoder,
    IBinauralRenderQueue& queue, Room& room, const IValue<bool>& roomInUse)
    : factory_(std::move(factory))
    , directory_(std::move(directory))
    , decoder_(std::move(decoder))
    , encoder_(std::move(encoder))
    , queue_(queue)
    , room_(room)
    , roomInUse_(roomInUse) {
    room_.addListener(this);
    reconcile(room_.getGestures());
}

RoomBinauralizeSynchronizer::~RoomBinauralizeSynchronizer() {
    room_.removeListener(this);
    while (!entries_.empty())
        entries_.pop_back();
}

void RoomBinauralizeSynchronizer::gesturesChanged(
    const std::vector<std::unique_ptr<Gesture>>& gestures) {
    reconcile(gestures);
}

void RoomBinauralizeSynchronizer::reconcile(const std::vector<std::unique_ptr<Gesture>>& gestures) {
    const auto inList = [&gestures](const Gesture* gesture) {
        return std::any_of(
            gestures.begin(), gestures.end(),
            [gesture](const std::unique_ptr<Gesture>& listed) { return listed.get() == gesture; });
    };
    const auto hasEntry = [this](const Gesture* gesture) {
        return std::any_of(entries_.begin(), entries_.end(),
                           [gesture](const Entry& entry) { return entry.gesture == gesture; });
    };
    entries_.erase(std::remove_if(entries_.begin(), entries_.end(),
                                  [&inList](const Entry& entry) { return !inList(entry.gesture); }),
                   entries_.end());
    for (const auto& gesture : gestures) {
        if (hasEntry(gesture.get()))
            continue;
        entries_.push_back({gesture.get(), factory_->createGestureBinauralizeSynchronizer(
                                               *gesture, room_, *directory_, *decoder_, *encoder_,
                                               queue_, roomInUse_)});
    }
}

} // namespace tk::qel::core
