#pragma once

#include <atomic>
#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/curves/MotionNode.h"
#include "core/curves/TrajectoryNode.h"
#include "core/curves/WidthNode.h"
#include "core/model/gesture/Gesture.h"
#include "core/model/sound/AudioClip.h"
#include "core/platform/IAudioEncoder.h"
#include "core/synchronizers/IRetryingSynchronizer.h"
#include "core/values/IValue.h"

namespace tk::qel::core {

class IAppDataDirectory;
class IAudioDecoder;
class IBackgroundWork;
class IBinauralRenderQueue;
class IModelFactory;
class IFileNameGenerator;
class GestureRenderStates;
class Room;

// Decides when one gesture is rendered. On every change of a render input
// (the dry clip, and every setting of the gesture and the room declared to
// feed the render directly: trajectory, motion, stereo width, render
// options, the room's size and absorption) it computes the gesture's binauralized file name and
// either keeps the clip already published under that name, reads the room's
// stored render of that name, or submits a render job; a finished
// render is published as the gesture's binaural clip and written to the
// room's "binauralized" folder under its name. A stored render is used only
// when it has the shape a render of the dry clip has (48 kHz stereo, one
// 256-frame block per block of the dry clip plus the tail); any other file of
// that name is treated as missing and rendered again.
//
// A stored render is read on the background runner, as the sounds are, so
// that the window and the host never wait on a whole render's file: until it
// lands the gesture shows as queued and plays what it played, as while a
// render is made, and the message thread only takes the decoded clip. A read
// whose inputs changed meanwhile (newer inputs, no sound, another room), or
// whose synchronizer went, is dropped: it stops at its next block, and a clip
// it still brings is freed on the runner. A read the runner stops (a close)
// gives nothing and starts no render.
//
// The write runs on the encoder's thread; the message thread only publishes
// the clip and, once the write has ended, takes note of the file. A newer
// publication (a newer render, a stored render found again, a failed
// render), a change of the open room and the synchronizer's end cancel a
// write still under way: it leaves no file, or one already in place counts
// as stored.
//
// The gesture's render on disk is replaced only once the new one is whole
// on disk: the file of the previous render is deleted after the new file
// was written (or found stored), never before, and never while a gesture of
// the room has inputs of that name (identical gestures share one file). A
// render that fails (the renderer gave nothing) or cannot be written (a full
// disk, a read-only folder, an encoder error) leaves the previous file as it
// was and sets the gesture's fault in the render-state table: a sentence
// with the gesture and the cause. retry() tries the failed part again (the
// write of the render kept in memory, or the render itself); success, a
// stored render of the current inputs or a gesture without sound clears the
// fault.
//
// Files are written and deleted only in the room the job was made for, and
// only while that room is open and not in use by another instance: a room
// this instance does not hold is never changed (its renders are still used
// in memory), and a write into a room that stops being open (switched,
// deleted) is cancelled and tells no fault.
//
// Settings that make the dry clip (sound, key, trim, fades) are not followed:
// their change arrives as a new dry clip. Nor are the others (name, colour,
// mixer, the room's other acoustics), which the render does not hear.
// Without a room identifier nothing happens.
//
// [message thread] Everything but the file-name generator (made through
// the factory) is borrowed and must outlive the synchronizer, but for the
// decoder, which the reads share; destruction cancels the gesture's jobs,
// its read and its write first, so neither the queue, the runner nor the
// encoder calls back afterwards.
class GestureBinauralizeSynchronizer final : public IRetryingSynchronizer,
                                             public Gesture::Listener,
                                             public IValue<std::vector<TrajectoryNode>>::Listener,
                                             public IValue<std::vector<MotionNode>>::Listener,
                                             public IValue<std::vector<WidthNode>>::Listener,
                                             public IValue<float>::Listener,
                                             public IValue<bool>::Listener,
                                             public IValue<std::optional<std::string>>::Listener {
public:
    // Registers, then runs the update once. `roomInUse` is the editor state's
    // flag: true while another instance holds the open room.
    GestureBinauralizeSynchronizer(Gesture& gesture, Room& room, IAppDataDirectory& directory,
                                   std::shared_ptr<IAudioDecoder> decoder, IAudioEncoder& encoder,
                                   IBinauralRenderQueue& queue, IBackgroundWork& background,
                                   const IValue<bool>& roomInUse, GestureRenderStates& renderStates,
                                   const IModelFactory& factory);
    // Cancels the gesture's jobs and read, clears its fault, then unregisters. The
    // binaural clip stays on the gesture and the stored file in the folder.
    ~GestureBinauralizeSynchronizer() override;

    GestureBinauralizeSynchronizer(const GestureBinauralizeSynchronizer&) = delete;
    GestureBinauralizeSynchronizer& operator=(const GestureBinauralizeSynchronizer&) = delete;

    void audioCacheChanged() override;
    void valueChanged(std::vector<TrajectoryNode> nodes) override;
    void valueChanged(std::vector<MotionNode> nodes) override;
    void valueChanged(std::vector<WidthNode> nodes) override;
    void valueChanged(float value) override;
    void valueChanged(bool value) override;
    // The open room changed: a write into the one left is cancelled, and so
    // is a read from it.
    void valueChanged(std::optional<std::string> roomId) override;

    void retry() override;

private:
    // A finished render that is published but not yet on disk.
    struct UnsavedRender {
        std::string roomId;
        std::string name;
        std::string path;
        std::shared_ptr<const AudioClip> clip;
    };

    // A stored render being read on the runner. The work fills `clip` (none
    // when the file does not decode, has not the shape `renderFrames` asks
    // or the read was dropped) and `stopped`; the done on the message thread
    // takes them, unless the read was dropped.
    struct StoredRead {
        std::string roomId;
        std::string name;
        std::string path;
        std::size_t renderFrames = 0;
        // Set on the message thread once the read no longer counts.
        std::atomic<bool> dropped{false};
        std::shared_ptr<const AudioClip> clip;
        bool stopped = false;
    };

    void update();
    // Reads the stored render of `name` on the runner; a missing or unusable
    // one is then rendered.
    void read(const std::string& roomId, const std::string& name, const std::string& path);
    // [message thread] The read under way ended.
    void readEnded(const std::shared_ptr<StoredRead>& read);
    // Drops the read under way, if any.
    void dropRead();
    void submit(const std::string& roomId, const std::string& name, const std::string& path);
    void completed(const std::string& roomId, const std::string& name, const std::string& path,
                   std::optional<AudioClip> result);
    void publish(const std::string& name, std::shared_ptr<const AudioClip> clip);
    // Starts the render's write; once it is on disk, the previous one goes.
    void store(UnsavedRender render);
    // [message thread] The write under way ended.
    void written(WriteFault fault);
    // Cancels the write under way; a file it already put in place counts as
    // stored.
    void dropWrite();
    // Whether a gesture of the room, this one included, renders under `name`.
    bool isNamedInTheRoom(const std::string& name) const;
    // The render of `name` is on disk in `roomId`: the previously stored one
    // is deleted and the fault cleared.
    void stored(const std::string& roomId, const std::string& name);
    void setFault(const std::string& fault);
    // A clause saying the previous render stays on disk, when there is one.
    std::string keptRender() const;
    // Forgets every failure: nothing of it needs trying again.
    void dropFailure();
    // Whether files of `roomId` may be written or deleted now.
    bool mayChangeFilesOf(const std::string& roomId) const;
    // Registers (or, with `add` false, removes) this synchronizer on every
    // direct render input of the gesture and the room.
    void followRenderInputs(bool add);
    template <typename Owner, typename Table>
    void follow(Owner& owner, const Table& settings, bool add);

    Gesture& gesture_;
    Room& room_;
    IAppDataDirectory& directory_;
    std::shared_ptr<IAudioDecoder> decoder_;
    IAudioEncoder& encoder_;
    IBinauralRenderQueue& queue_;
    IBackgroundWork& background_;
    const IValue<bool>& roomInUse_;
    GestureRenderStates& renderStates_;
    std::unique_ptr<IFileNameGenerator> fileNames_;
    const IValue<std::optional<std::string>>& roomId_;
    // The name under which the gesture's binaural clip was published; empty
    // before the first publication.
    std::string publishedName_;
    // The room and name of the gesture's render known to be whole on disk:
    // the file that a newer render replaces once it is stored. Empty while
    // none is known.
    std::string storedRoomId_;
    std::string storedName_;
    // The name of this gesture's job in the queue; empty when none.
    std::string pendingName_;
    // The read of a stored render under way; none when none runs.
    std::shared_ptr<StoredRead> reading_;
    // The published render whose write failed, tried again by retry().
    std::optional<UnsavedRender> unsaved_;
    // The published render being written, and its write; none when no write
    // runs.
    std::optional<UnsavedRender> writing_;
    IAudioEncoder::Ticket writeTicket_ = 0;
    // The last render of the current inputs gave nothing; retry() renders
    // again.
    bool renderFailed_ = false;
};

} // namespace tk::qel::core
