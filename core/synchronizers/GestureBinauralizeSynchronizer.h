#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/curves/MotionNode.h"
#include "core/curves/TrajectoryNode.h"
#include "core/curves/WidthNode.h"
#include "core/model/AudioClip.h"
#include "core/model/Gesture.h"
#include "core/values/ISynchronizer.h"
#include "core/values/IValue.h"

namespace tk::qel::core {

class IAppDataDirectory;
class IAudioDecoder;
class IAudioEncoder;
class IBinauralRenderQueue;
class IModelFactory;
class IFileNameGenerator;
class Room;

// Decides when one gesture is rendered. On every change of a render input
// (the dry clip, and every setting of the gesture and the room declared to
// feed the render directly: trajectory, motion, stereo width, render
// options, the room's size and absorption) it computes the gesture's binauralized file name and
// either keeps the clip already published under that name, decodes the
// room's stored render of that name, or submits a render job; a finished
// render is written to the room's "binauralized" folder under its name and
// published as the gesture's binaural clip, and the file of the previously
// published name is deleted. A stored render is used only when it has the
// shape a render of the dry clip has (48 kHz stereo, one 256-frame block per
// block of the dry clip plus the tail); any other file of that name is
// treated as missing and rendered again.
//
// Files are written and deleted only in the room the job was made for, and
// only while that room is open and not in use by another instance: a room
// this instance does not hold is never changed (its renders are still used
// in memory).
//
// Settings that make the dry clip (sound, key, trim, fades) are not followed:
// their change arrives as a new dry clip. Nor are the others (name, colour,
// mixer, the room's other acoustics), which the render does not hear.
// Without a room identifier nothing happens.
//
// Message thread only. Everything but the file-name generator (made through
// the factory) is borrowed and must outlive the synchronizer; destruction
// cancels the gesture's jobs first, so the queue never calls back afterwards.
class GestureBinauralizeSynchronizer final : public ISynchronizer,
                                             public Gesture::Listener,
                                             public IValue<std::vector<TrajectoryNode>>::Listener,
                                             public IValue<std::vector<MotionNode>>::Listener,
                                             public IValue<std::vector<WidthNode>>::Listener,
                                             public IValue<float>::Listener,
                                             public IValue<bool>::Listener {
public:
    // Registers, then runs the update once. `roomInUse` is the editor state's
    // flag: true while another instance holds the open room.
    GestureBinauralizeSynchronizer(Gesture& gesture, Room& room, IAppDataDirectory& directory,
                                   IAudioDecoder& decoder, IAudioEncoder& encoder,
                                   IBinauralRenderQueue& queue, const IValue<bool>& roomInUse,
                                   const IModelFactory& factory);
    // Cancels the gesture's jobs, then unregisters. The binaural clip stays on
    // the gesture and the published file in the folder.
    ~GestureBinauralizeSynchronizer() override;

    GestureBinauralizeSynchronizer(const GestureBinauralizeSynchronizer&) = delete;
    GestureBinauralizeSynchronizer& operator=(const GestureBinauralizeSynchronizer&) = delete;

    void audioCacheChanged() override;
    void valueChanged(std::vector<TrajectoryNode> nodes) override;
    void valueChanged(std::vector<MotionNode> nodes) override;
    void valueChanged(std::vector<WidthNode> nodes) override;
    void valueChanged(float value) override;
    void valueChanged(bool value) override;

private:
    void update();
    void submit(const std::string& roomId, const std::string& name, const std::string& path);
    void completed(const std::string& roomId, const std::string& name, const std::string& path,
                   std::optional<AudioClip> result);
    void publish(const std::string& roomId, const std::string& name,
                 std::shared_ptr<const AudioClip> clip);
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
    IAudioDecoder& decoder_;
    IAudioEncoder& encoder_;
    IBinauralRenderQueue& queue_;
    const IValue<bool>& roomInUse_;
    std::unique_ptr<IFileNameGenerator> fileNames_;
    const IValue<std::optional<std::string>>& roomId_;
    // The name under which the gesture's binaural clip was published; empty
    // before the first publication.
    std::string publishedName_;
    // The name of this gesture's job in the queue; empty when none.
    std::string pendingName_;
};

} // namespace tk::qel::core
