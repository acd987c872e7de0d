#include "core/synchronizers/GestureBinauralizeSynchronizer.h"

#include <type_traits>
#include <utility>

#include "core/curves/PositionTracks.h"
#include "core/engine/EngineConstants.h"
#include "core/factory/IModelFactory.h"
#include "core/model/GestureSettings.h"
#include "core/model/Room.h"
#include "core/model/RoomSettings.h"
#include "core/model/Sample.h"
#include "core/platform/IAppDataDirectory.h"
#include "core/platform/IAudioDecoder.h"
#include "core/platform/IAudioEncoder.h"
#include "core/rendering/BinauralRenderJob.h"
#include "core/rendering/IBinauralRenderQueue.h"
#include "core/storage/IFileNameGenerator.h"

namespace tk::qel::core {

namespace {

// True when `stored` has the shape the renderer gives the dry clip: two
// channels at the engine rate, one block per position of the track.
bool isRenderShapeOf(const AudioClip& stored, const AudioClip& dry) {
    const std::size_t blocks =
        (dry.getNumSamples() + kPositionBlockFrames - 1) / kPositionBlockFrames +
        kPositionTrackTailLength;
    return stored.getNumChannels() == 2 && stored.getSampleRate() == kEngineRate &&
           stored.getNumSamples() == blocks * kPositionBlockFrames;
}

} // namespace

GestureBinauralizeSynchronizer::GestureBinauralizeSynchronizer(
    Gesture& gesture, Room& room, IAppDataDirectory& directory, IAudioDecoder& decoder,
    IAudioEncoder& encoder, IBinauralRenderQueue& queue, const IValue<bool>& roomInUse,
    const IModelFactory& factory)
    : gesture_(gesture)
    , room_(room)
    , directory_(directory)
    , decoder_(decoder)
    , encoder_(encoder)
    , queue_(queue)
    , roomInUse_(roomInUse)
    , fileNames_(factory.createFileNameGenerator())
    , roomId_(room.getUuidValue()) {
    gesture_.addListener(this);
    followRenderInputs(true);
    update();
}

GestureBinauralizeSynchronizer::~GestureBinauralizeSynchronizer() {
    queue_.cancel(&gesture_);
    followRenderInputs(false);
    gesture_.removeListener(this);
}

namespace {

template <typename T>
constexpr bool kHeard =
    std::is_convertible_v<GestureBinauralizeSynchronizer*, typename IValue<T>::Listener*>;

// Whether this synchronizer listens to every kind of value that a setting
// feeding the render directly has: one of a new kind needs a listener base.
template <typename Table>
constexpr bool hearsEveryDirectInput(const Table& settings) {
    bool hears = true;
    forEachSetting(settings, [&hears](const auto& setting) {
        using Value = typename std::remove_cvref_t<decltype(setting)>::Value;
        if (setting.use.render == RenderInput::Direct && !kHeard<Value>)
            hears = false;
    });
    return hears;
}

static_assert(hearsEveryDirectInput(kGestureSettings) && hearsEveryDirectInput(kRoomSettings),
              "every direct render input is followed");

} // namespace

template <typename Owner, typename Table>
void GestureBinauralizeSynchronizer::follow(Owner& owner, const Table& settings, bool add) {
    forEachSetting(settings, [this, &owner, add](const auto& setting) {
        using Value = typename std::remove_cvref_t<decltype(setting)>::Value;
        if constexpr (kHeard<Value>) {
            if (setting.use.render != RenderInput::Direct)
                return;
            if (add)
                setting.valueOf(owner).addListener(this);
            else
                setting.valueOf(owner).removeListener(this);
        }
    });
}

void GestureBinauralizeSynchronizer::followRenderInputs(bool add) {
    follow(gesture_, kGestureSettings, add);
    follow(room_, kRoomSettings, add);
}

void GestureBinauralizeSynchronizer::audioCacheChanged() {
    update();
}

void GestureBinauralizeSynchronizer::valueChanged(std::vector<TrajectoryNode>) {
    update();
}

void GestureBinauralizeSynchronizer::valueChanged(std::vector<MotionNode>) {
    update();
}

void GestureBinauralizeSynchronizer::valueChanged(std::vector<WidthNode>) {
    update();
}

void GestureBinauralizeSynchronizer::valueChanged(float) {
    update();
}

void GestureBinauralizeSynchronizer::valueChanged(bool) {
    update();
}

void GestureBinauralizeSynchronizer::update() {
    const std::optional<std::string> roomId = roomId_.get();
    if (!roomId)
        return;

    const std::shared_ptr<const AudioClip>& dry = gesture_.getAudioCache();
    if (dry == nullptr || dry->isEmpty()) {
        queue_.cancel(&gesture_);
        pendingName_.clear();
        if (gesture_.getBinauralCache() != nullptr)
            gesture_.setBinauralCache(nullptr);
        return;
    }

    const std::string name = fileNames_->makeBinauralizedFileName(gesture_, room_);
    if (name == pendingName_)
        return;
    queue_.cancel(&gesture_);
    pendingName_.clear();
    if (name == publishedName_ && gesture_.getBinauralCache() != nullptr)
        return;

    const std::string path = directory_.getBinauralizedFilePath(*roomId, name);
    auto stored = decoder_.decode(path);
    if (stored && isRenderShapeOf(*stored, *dry)) {
        publish(*roomId, name, makeSharedAudioClip(std::move(stored)));
        return;
    }
    submit(*roomId, name, path);
}

void GestureBinauralizeSynchronizer::submit(const std::string& roomId, const std::string& name,
                                            const std::string& path) {
    const std::shared_ptr<const AudioClip>& dry = gesture_.getAudioCache();
    const float width = room_.getWidthValue().get();
    const float height = room_.getHeightValue().get();
    const float depth = room_.getDepthValue().get();
    const std::size_t frames = dry->getNumSamples();

    BinauralRenderJob job;
    job.gesture = &gesture_;
    job.source = dry;
    if (dry->getNumChannels() > 1) {
        auto [left, right] = makeStereoBinauralPositions(
            gesture_.getTrajectoryRaster(), gesture_.getMotionValue().get(),
            gesture_.getStereoWidthValue().get(), width, height, depth, frames);
        job.positions = std::move(left);
        job.rightPositions = std::move(right);
    } else {
        job.positions =
            makeBinauralPositions(gesture_.getTrajectoryRaster(), gesture_.getMotionValue().get(),
                                  width, height, depth, frames);
    }
    job.roomWidth = width;
    job.roomHeight = height;
    job.roomDepth = depth;
    job.absorption = room_.getAbsorptionValue().get();
    job.options = gesture_.getRenderOptions().get();
    job.item.key = gesture_.getKeyValue().get();
    const Sample* sample = room_.findSample(gesture_.getSoundfileValue().get());
    job.item.name = sample != nullptr ? sample->name : std::string();

    pendingName_ = name;
    queue_.submit(std::move(job), [this, roomId, name, path](std::optional<AudioClip> result) {
        completed(roomId, name, path, std::move(result));
    });
}

void GestureBinauralizeSynchronizer::completed(const std::string& roomId, const std::string& name,
                                               const std::string& path,
                                               std::optional<AudioClip> result) {
    pendingName_.clear();
    if (result && mayChangeFilesOf(roomId))
        encoder_.encode(*result, path);
    publish(roomId, name, makeSharedAudioClip(std::move(result)));
}

void GestureBinauralizeSynchronizer::publish(const std::string& roomId, const std::string& name,
                                             std::shared_ptr<const AudioClip> clip) {
    if (!publishedName_.empty() && publishedName_ != name && mayChangeFilesOf(roomId))
        directory_.deleteBinauralizedFile(roomId, publishedName_);
    publishedName_ = name;
    gesture_.setBinauralCache(std::move(clip));
}

bool GestureBinauralizeSynchronizer::mayChangeFilesOf(const std::string& roomId) const {
    return roomId_.get() == roomId && !roomInUse_.get();
}

} // namespace tk::qel::core
