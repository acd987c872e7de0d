#pragma once

#include <memory>
#include <optional>
#include <string>

#include "core/values/IValue.h"

namespace tk::qel::core {

class Gesture;
class GestureRenderStates;
class IAppDataDirectory;
class IAudioDecoder;
class IAudioEncoder;
class IBackgroundWork;
class IBinauralRenderQueue;
class IClipRetirement;
class IClock;
class ICommandProgress;
class IDragState;
class IGain;
class IHostFrameConverter;
class IKeyedSamplePlayers;
class IOutputMute;
class IReverbAcoustics;
class IReverbDimensions;
class IRoomLoader;
class IRoomLock;
class IRetryingSynchronizer;
class IRoomSaver;
class ISamplePlayerPool;
class ISynchronizer;
class MidiNoteDispatcher;
struct PlayerControls;
class Room;

// Synchronizers and the engine binding: they keep the engine, the reverb and
// the room's files in step with the model.
class ISynchronizerFactory {
public:
    virtual ~ISynchronizerFactory() = default;

    // Mutes the output exactly while roomInUse is set.
    virtual std::unique_ptr<ISynchronizer>
    createRoomInUseMuteSynchronizer(IValue<bool>& roomInUse, IOutputMute& mute) const = 0;
    // Claims the room named by roomUuid through the owned lock and keeps
    // roomInUse set while another instance holds it.
    virtual std::unique_ptr<ISynchronizer>
    createRoomClaimSynchronizer(std::unique_ptr<IRoomLock> lock,
                                IValue<std::optional<std::string>>& roomUuid,
                                IValue<bool>& roomInUse) const = 0;
    // The same claim, tried again on every tick of the owned clock while
    // another instance holds the room; once it is free, the loader reads its
    // room.json again.
    virtual std::unique_ptr<ISynchronizer> createRoomClaimSynchronizer(
        std::unique_ptr<IRoomLock> lock, IValue<std::optional<std::string>>& roomUuid,
        IValue<bool>& roomInUse, std::unique_ptr<IClock> clock, IRoomLoader& loader) const = 0;
    // The same, reporting a lock that cannot be made (with its cause) in
    // lockFault rather than as another instance's claim.
    virtual std::unique_ptr<ISynchronizer>
    createRoomClaimSynchronizer(std::unique_ptr<IRoomLock> lock,
                                IValue<std::optional<std::string>>& roomUuid,
                                IValue<bool>& roomInUse, std::unique_ptr<IClock> clock,
                                IRoomLoader& loader, IValue<std::string>& lockFault) const = 0;
    // Saves the open room through the borrowed saver shortly after it changed,
    // on the owned clock, never while `drag` reports a drag in progress.
    virtual std::unique_ptr<ISynchronizer>
    createRoomAutoSaveSynchronizer(IRoomSaver& saver, Room& room, std::unique_ptr<IClock> clock,
                                   std::unique_ptr<IDragState> drag) const = 0;
    // The player binding of one gesture; the clock moves in.
    virtual std::unique_ptr<ISynchronizer>
    createGestureBindingSynchronizer(Gesture& gesture, const PlayerControls& player,
                                     IClipRetirement& retirement, std::unique_ptr<IClock> clock,
                                     GestureRenderStates& renderStates) const = 0;
    // The retirement owns the clock and reads the engine's command counts.
    virtual std::unique_ptr<IClipRetirement>
    createClipRetirement(std::unique_ptr<IClock> clock, const ICommandProgress& engine) const = 0;
    virtual std::unique_ptr<ISynchronizer>
    createGesturePoolSynchronizer(Room& room, ISamplePlayerPool& pool) const = 0;
    // The dispatcher itself (it has no interface).
    virtual std::unique_ptr<MidiNoteDispatcher>
    createMidiNoteDispatcher(IKeyedSamplePlayers& players,
                             const IHostFrameConverter& converter) const = 0;
    // Follows one gesture's render inputs (reusing stored renders, read on
    // the background runner, queueing the others) and sets the gesture's
    // fault in the render-state table while its render failed or could not
    // be stored; everything is borrowed from the room synchronizer that owns
    // it (the decoder shared with the reads), which calls retry while the
    // fault stands. roomInUse is the editor state's flag: while set, nothing
    // in the room's folder is written or deleted.
    virtual std::unique_ptr<IRetryingSynchronizer>
    createGestureBinauralizeSynchronizer(Gesture& gesture, Room& room, IAppDataDirectory& directory,
                                         std::shared_ptr<IAudioDecoder> decoder,
                                         IAudioEncoder& encoder, IBinauralRenderQueue& queue,
                                         IBackgroundWork& background, const IValue<bool>& roomInUse,
                                         GestureRenderStates& renderStates) const = 0;
    // Keeps one gesture binauralize synchronizer per gesture of the room,
    // made through the owned factory; tells failed renders in renderFault and
    // retries them on the owned clock; stored renders are read on `background`.
    virtual std::unique_ptr<ISynchronizer> createRoomBinauralizeSynchronizer(
        std::unique_ptr<ISynchronizerFactory> factory, std::unique_ptr<IAppDataDirectory> directory,
        std::unique_ptr<IAudioDecoder> decoder, std::unique_ptr<IAudioEncoder> encoder,
        IBinauralRenderQueue& queue, IBackgroundWork& background, Room& room,
        const IValue<bool>& roomInUse, GestureRenderStates& renderStates,
        IValue<std::string>& renderFault, std::unique_ptr<IClock> retryClock) const = 0;
    virtual std::unique_ptr<ISynchronizer>
    createReverbDimensionsSynchronizer(IValue<float>& width, IValue<float>& height,
                                       IValue<float>& depth, IReverbDimensions& reverb) const = 0;
    virtual std::unique_ptr<ISynchronizer>
    createReverbAcousticsSynchronizer(IValue<float>& absorption, IValue<float>& hfDamping,
                                      IValue<float>& scattering, IValue<float>& rt60,
                                      IReverbAcoustics& reverb) const = 0;
    virtual std::unique_ptr<ISynchronizer> createMasterGainSynchronizer(IValue<float>& masterGain,
                                                                        IGain& gain) const = 0;
};

// The process-wide Factory seen through this group (stateless: any thread
// may use it).
const ISynchronizerFactory& synchronizerFactory();

} // namespace tk::qel::core
