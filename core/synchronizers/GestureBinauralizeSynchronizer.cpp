/*
 * Keeps a gesture's binaural render in step with its sound, its curves and the room. Each change
 * leads to update(), which derives a file name from the current inputs and does nothing if that
 * render is already published or on its way. Otherwise it reads the stored file in the background,
 * and only if that fails does it submit a render job. A finished render is published for playback
 * first and then encoded to disk; once it is stored, the file it replaces may be deleted. At most
 * one read, one render and one write are tracked at a time.
 */
#include "core/synchronizers/GestureBinauralizeSynchronizer.h"

#include <type_traits>
#include <utility>

#include "core/curves/PositionTracks.h"
#include "core/engine/EngineConstants.h"
#include "core/factory/IModelFactory.h"
#include "core/model/gesture/GestureDescription.h"
#include "core/model/gesture/GestureSettings.h"
#include "core/model/room/Room.h"
#include "core/model/room/RoomSettings.h"
#include "core/model/sound/Sample.h"
#include "core/platform/IAppDataDirectory.h"
#include "core/platform/IAudioDecoder.h"
#include "core/platform/IBackgroundWork.h"
#include "core/platform/WorkStopScope.h"
#include "core/rendering/BinauralRenderJob.h"
#include "core/rendering/GestureRenderStates.h"
#include "core/rendering/IBinauralRenderQueue.h"
#include "core/storage/IFileNameGenerator.h"
#include "core/storage/WriteFaultDescription.h"

namespace tk::qel::core {

namespace {

// The length of the renderer's output for a dry clip of `dryFrames`: one
// block per position of the track.
std::size_t renderFramesOf(std::size_t dryFrames) {
    // Rounds up to whole blocks before adding the tail, so a dry clip of a single frame still
    // takes one full block plus the tail.
    const std::size_t blocks =
        (dryFrames + kPositionBlockFrames - 1) / kPositionBlockFrames + kPositionTrackTailLength;
    return blocks * kPositionBlockFrames;
}

// True when `stored` has the shape the renderer gives a dry clip whose render
// is `renderFrames` long: two channels at the engine rate.
bool isRenderShape(const AudioClip& stored, std::size_t renderFrames) {
    // The length must match exactly: a file that is cut short or belongs to a dry clip of another
    // length is rendered anew.
    return stored.getNumChannels() == 2 && stored.getSampleRate() == kEngineRate &&
           stored.getNumSamples() == renderFrames;
}

// A render's clip is hundreds of megabytes: the last owner frees it on the
// runner, so that the message thread never waits on returning its memory.
void freeOnRunner(IBackgroundWork& runner, std::shared_ptr<const AudioClip> clip) {
    if (clip == nullptr)
        return;
    // The capture is moved in and reset inside the task, so this reference ends on the runner. If
    // the clip has other owners, only the reference goes.
    runner.post([clip = std::move(clip)]() mutable { clip.reset(); }, [] {});
}

} // namespace

GestureBinauralizeSynchronizer::GestureBinauralizeSynchronizer(
    Gesture& gesture, Room& room, IAppDataDirectory& directory,
    std::shared_ptr<IAudioDecoder> decoder, IAudioEncoder& encoder, IBinauralRenderQueue& queue,
    IBackgroundWork& background, const IValue<bool>& roomInUse, GestureRenderStates& renderStates,
    const IModelFactory& factory)
    : gesture_(gesture)
    , room_(room)
    , directory_(directory)
    , decoder_(std::move(decoder))
    , encoder_(encoder)
    , queue_(queue)
    , background_(background)
    , roomInUse_(roomInUse)
    , renderStates_(renderStates)
    , fileNames_(factory.createFileNameGenerator())
    , roomId_(room.getUuidValue()) {
    // All listeners are in place before the first update(), so no change after it goes unnoticed.
    gesture_.addListener(this);
    followRenderInputs(true);
    room_.getUuidValue().addListener(this);
    update();
}

// The render and write callbacks capture this object, so both jobs are cancelled before it goes. A
// read cannot be recalled, but dropRead() marks it and its callback then leaves the object alone.
// The cancel result is ignored, since there is no bookkeeping left to keep up.
GestureBinauralizeSynchronizer::~GestureBinauralizeSynchronizer() {
    queue_.cancel(&gesture_);
    dropRead();
    if (writing_)
        (void)encoder_.cancel(writeTicket_);
    room_.getUuidValue().removeListener(this);
    renderStates_.setFault(&gesture_, "");
    followRenderInputs(false);
    gesture_.removeListener(this);
}

namespace {

// The conversion is tested from outside the class, so a listener base that is not public counts as
// not heard.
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

// follow() skips kinds of values it has no listener for. Without this check, a new setting of such
// a kind would compile and its changes would never start a render.
static_assert(hearsEveryDirectInput(kGestureSettings) && hearsEveryDirectInput(kRoomSettings),
              "every direct render input is followed");

} // namespace

template <typename Owner, typename Table>
void GestureBinauralizeSynchronizer::follow(Owner& owner, const Table& settings, bool add) {
    forEachSetting(settings, [this, &owner, add](const auto& setting) {
        using Value = typename std::remove_cvref_t<decltype(setting)>::Value;
        // Has to be decided at compile time: for a kind without a listener base, passing this
        // object as the listener would not compile.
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

// Adding and removing go through the same tables, so whatever was registered is also removed.
void GestureBinauralizeSynchronizer::followRenderInputs(bool add) {
    follow(gesture_, kGestureSettings, add);
    follow(room_, kRoomSettings, add);
}

void GestureBinauralizeSynchronizer::audioCacheChanged() {
    update();
}

// This and the other overloads that only call update() ignore the value passed: the file name is
// built from the current state of the gesture and the room, so it does not matter which input
// changed.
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

// A write is given up when its room is no longer the open one or is in use elsewhere, and a read
// when the room differs from its own. A render under way goes on: its result still plays, and
// store() refuses to write it into a room that was left.
void GestureBinauralizeSynchronizer::valueChanged(std::optional<std::string> roomId) {
    if (writing_ && !mayChangeFilesOf(writing_->roomId))
        dropWrite();
    if (reading_ && roomId != reading_->roomId) {
        dropRead();
        update();
    }
}

void GestureBinauralizeSynchronizer::update() {
    const std::optional<std::string> roomId = roomId_.get();
    if (!roomId)
        return;

    const std::shared_ptr<const AudioClip>& dry = gesture_.getAudioCache();
    // Without sound there is nothing to render, so all work in progress ends, the failure is
    // forgotten and the old render is taken away.
    if (dry == nullptr || dry->isEmpty()) {
        queue_.cancel(&gesture_);
        pendingName_.clear();
        dropRead();
        dropFailure();
        if (gesture_.getBinauralCache() != nullptr)
            gesture_.setBinauralCache(nullptr);
        return;
    }

    // The name stands for the inputs: equal names are taken to mean equal renders.
    const std::string name = fileNames_->makeBinauralizedFileName(gesture_, room_);
    if (name == pendingName_ || (reading_ && name == reading_->name))
        return;
    queue_.cancel(&gesture_);
    pendingName_.clear();
    dropRead();
    // Changing a value and then changing it back ends here: the job for the value in between was
    // cancelled above, and the published render fits again. The cache must be tested too, since a
    // failed render publishes its name with no clip.
    if (name == publishedName_ && gesture_.getBinauralCache() != nullptr)
        return;

    read(*roomId, name, directory_.getBinauralizedFilePath(*roomId, name));
}

void GestureBinauralizeSynchronizer::read(const std::string& roomId, const std::string& name,
                                          const std::string& path) {
    // The record is shared with both callbacks, and the decoder is held by its own pointer, so the
    // background part works even after the synchronizer is gone.
    auto read = std::make_shared<StoredRead>();
    read->roomId = roomId;
    read->name = name;
    read->path = path;
    read->renderFrames = renderFramesOf(gesture_.getAudioCache()->getNumSamples());
    reading_ = read;
    renderStates_.set(&gesture_, RenderState::Queued);
    background_.post(
        [read, decoder = decoder_] {
            // A read dropped meanwhile stops at its next block.
            const WorkStopScope dropped(read->dropped);
            // No clip while a stop is requested means interrupted; no clip otherwise means that
            // the file is missing or cannot be used, which calls for a render.
            auto clip = decoder->decode(read->path);
            read->stopped = !clip && isWorkStopRequested();
            // What nobody will take is freed here, on the runner.
            if (clip && isRenderShape(*clip, read->renderFrames) && !read->dropped)
                read->clip = makeSharedAudioClip(std::move(clip));
        },
        [this, read, &runner = background_] {
            // Must be tested before anything touches this object, because its destructor sets the
            // flag.
            if (!read->dropped) {
                readEnded(read);
                return;
            }
            // The synchronizer may be gone: only the runner is still here.
            freeOnRunner(runner, std::move(read->clip));
        });
}

void GestureBinauralizeSynchronizer::readEnded(const std::shared_ptr<StoredRead>& read) {
    reading_.reset();
    renderStates_.set(&gesture_, RenderState::Idle);
    // A close stopped it: nothing was found out, and nothing starts now.
    if (read->stopped)
        return;
    const std::shared_ptr<const AudioClip>& dry = gesture_.getAudioCache();
    std::shared_ptr<const AudioClip> clip = std::move(read->clip);
    // The length is compared again with the dry clip as it is now, since the decoding task used
    // the one from the start of the read.
    if (clip != nullptr && dry != nullptr &&
        isRenderShape(*clip, renderFramesOf(dry->getNumSamples()))) {
        publish(read->name, std::move(clip));
        unsaved_.reset();
        renderFailed_ = false;
        stored(read->roomId, read->name);
        return;
    }
    // No usable file was found, so the render is made anew and written to the same path.
    freeOnRunner(background_, std::move(clip));
    submit(read->roomId, read->name, read->path);
}

void GestureBinauralizeSynchronizer::dropRead() {
    if (!reading_)
        return;
    // The flag goes up before the pointer is released: the callbacks hold the same record and
    // learn from it that the result is unwanted.
    reading_->dropped = true;
    reading_.reset();
    renderStates_.set(&gesture_, RenderState::Idle);
}

// Repeats only the step that failed. A render that could not be saved is written again without
// rendering; a failed render goes back through update(), which does not stop at the published name
// because the failure left the cache empty.
void GestureBinauralizeSynchronizer::retry() {
    // A newer render (or its stored file) is on its way; its outcome decides.
    if (!pendingName_.empty() || reading_)
        return;
    if (unsaved_ && unsaved_->name == publishedName_) {
        // store() takes its argument by value, so this copy survives the reset of unsaved_ inside
        // it.
        store(*unsaved_);
        return;
    }
    if (renderFailed_) {
        renderFailed_ = false;
        update();
    }
}

// Uses the dry clip without a check, so the gesture must have one; update() drops the read that
// leads here when the clip is gone or empty.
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
    // Sound with more than one channel gets a track of positions for each side, spread by the
    // stereo width curve; mono gets one track and ignores that curve.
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

    // Set before the job is handed over, because completed() clears it.
    pendingName_ = name;
    queue_.submit(std::move(job), [this, roomId, name, path](std::optional<AudioClip> result) {
        completed(roomId, name, path, std::move(result));
    });
}

void GestureBinauralizeSynchronizer::completed(const std::string& roomId, const std::string& name,
                                               const std::string& path,
                                               std::optional<AudioClip> result) {
    pendingName_.clear();
    unsaved_.reset();
    if (!result) {
        // The gesture goes silent rather than play a render of other inputs
        // (an offline export then knows a render is missing); its file on
        // disk stays.
        publish(name, nullptr);
        renderFailed_ = true;
        setFault("The render of " + describeGesture(gesture_) + " failed" + keptRender() + ".");
        return;
    }
    renderFailed_ = false;
    auto clip = makeSharedAudioClip(std::move(result));
    // Published before it is stored, so playback need not wait for the disk. Playback and the
    // encoder share the one clip.
    publish(name, clip);
    store({roomId, name, path, std::move(clip)});
}

void GestureBinauralizeSynchronizer::publish(const std::string& name,
                                             std::shared_ptr<const AudioClip> clip) {
    // The newer publication wins over a write still under way.
    dropWrite();
    publishedName_ = name;
    gesture_.setBinauralCache(std::move(clip));
}

void GestureBinauralizeSynchronizer::store(UnsavedRender render) {
    // Another instance holds the room: it writes the room's files, this one
    // plays from memory, by design and without a fault.
    if (!mayChangeFilesOf(render.roomId)) {
        unsaved_.reset();
        setFault("");
        return;
    }
    dropWrite();
    unsaved_.reset();
    // written() takes its render from writing_, which is filled only after this call, so the
    // callback must not run before encode() returns.
    writeTicket_ =
        encoder_.encode(render.clip, render.path, [this](WriteFault fault) { written(fault); });
    writing_ = std::move(render);
}

void GestureBinauralizeSynchronizer::written(WriteFault fault) {
    // Emptied first, so that a later dropWrite() does not try to cancel a write that has ended.
    UnsavedRender render = std::move(*writing_);
    writing_.reset();
    // The room was left, deleted or taken meanwhile (the write is cancelled
    // then; one that ended first has nothing more to do there).
    if (!mayChangeFilesOf(render.roomId))
        return;
    if (fault == WriteFault::None) {
        stored(render.roomId, render.name);
        return;
    }
    setFault("The render of " + describeGesture(gesture_) +
             " was not saved: " + describeWriteFault(fault, "the render file") +
             ". It plays from memory" + keptRender() + ".");
    // Kept so that retry() can write it again.
    unsaved_ = std::move(render);
}

void GestureBinauralizeSynchronizer::dropWrite() {
    if (!writing_)
        return;
    UnsavedRender render = std::move(*writing_);
    writing_.reset();
    // A true result is treated as a write that was completed after all: the file is recorded, so
    // that it can be deleted once a newer one replaces it.
    if (encoder_.cancel(writeTicket_) && mayChangeFilesOf(render.roomId))
        stored(render.roomId, render.name);
}

void GestureBinauralizeSynchronizer::stored(const std::string& roomId, const std::string& name) {
    // Deletes the previous file only after its successor is stored. If A was stored and B follows,
    // A goes, unless it lies in another room or something in this room still uses its name.
    if (storedRoomId_ == roomId && !storedName_.empty() && storedName_ != name &&
        mayChangeFilesOf(roomId) && !isNamedInTheRoom(storedName_))
        directory_.deleteBinauralizedFile(roomId, storedName_);
    storedRoomId_ = roomId;
    storedName_ = name;
    setFault("");
}

bool GestureBinauralizeSynchronizer::isNamedInTheRoom(const std::string& name) const {
    if (name == publishedName_ || name == pendingName_ || (reading_ && name == reading_->name))
        return true;
    // Gestures with the same generated name share one file, so each gesture's current name is
    // compared.
    for (const auto& gesture : room_.getGestures())
        if (fileNames_->makeBinauralizedFileName(*gesture, room_) == name)
            return true;
    return false;
}

// A clause for the end of a fault text; empty if no stored render is known for the room now open.
std::string GestureBinauralizeSynchronizer::keptRender() const {
    return storedName_.empty() || storedRoomId_ != roomId_.get() ? std::string()
                                                                 : "; its previous render is kept";
}

void GestureBinauralizeSynchronizer::setFault(const std::string& fault) {
    renderStates_.setFault(&gesture_, fault);
}

void GestureBinauralizeSynchronizer::dropFailure() {
    unsaved_.reset();
    renderFailed_ = false;
    setFault("");
}

// Asked again after each wait, since the room can be left or taken while a job runs.
bool GestureBinauralizeSynchronizer::mayChangeFilesOf(const std::string& roomId) const {
    return roomId_.get() == roomId && !roomInUse_.get();
}

} // namespace tk::qel::core
