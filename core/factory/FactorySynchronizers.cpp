/*
 * Builds the core's synchronizers and hands each back through an interface pointer, so a caller
 * owns a running object without seeing its concrete class. Every method is a single make_unique
 * call: unique_ptr arguments are moved on to the constructor and references are passed through as
 * they came. No method touches a member of Factory, so synchronizers influence one another only
 * through the values and services the caller passes to more than one of them, such as roomInUse or
 * renderStates. The platform headers are included because a by-value unique_ptr parameter can only
 * be destroyed where its pointee is a complete type.
 */
#include "core/factory/Factory.h"

#include <utility>

#include "core/platform/IAppDataDirectory.h"
#include "core/platform/IAudioDecoder.h"
#include "core/platform/IAudioEncoder.h"
#include "core/platform/IClock.h"
#include "core/platform/IDragState.h"
#include "core/platform/IRoomLock.h"
#include "core/synchronizers/GestureBinauralizeSynchronizer.h"
#include "core/synchronizers/GestureBindingSynchronizer.h"
#include "core/synchronizers/GesturePoolSynchronizer.h"
#include "core/synchronizers/MasterGainSynchronizer.h"
#include "core/synchronizers/ReverbAcousticsSynchronizer.h"
#include "core/synchronizers/ReverbDimensionsSynchronizer.h"
#include "core/synchronizers/RoomAutoSaveSynchronizer.h"
#include "core/synchronizers/RoomBinauralizeSynchronizer.h"
#include "core/synchronizers/RoomClaimSynchronizer.h"
#include "core/synchronizers/RoomInUseMuteSynchronizer.h"

namespace tk::qel::core {

// Takes no ownership at all: the flag and the mute both stay with the caller. The flag has the
// same type as the one given to createRoomClaimSynchronizer, so passing one object to both is what
// ties the two synchronizers together.
std::unique_ptr<ISynchronizer> Factory::createRoomInUseMuteSynchronizer(IValue<bool>& roomInUse,
                                                                        IOutputMute& mute) const {
    return std::make_unique<RoomInUseMuteSynchronizer>(roomInUse, mute);
}

// The three overloads are told apart by argument count alone: three, five or six. This one hands
// over neither clock nor loader, so the constructor has to cope without them.
std::unique_ptr<ISynchronizer>
Factory::createRoomClaimSynchronizer(std::unique_ptr<IRoomLock> lock,
                                     IValue<std::optional<std::string>>& roomUuid,
                                     IValue<bool>& roomInUse) const {
    return std::make_unique<RoomClaimSynchronizer>(std::move(lock), roomUuid, roomInUse);
}

// Adds an owned clock and a borrowed loader, and leaves the lock fault out of the constructor
// call. A caller that wants lock faults reported has to use the six-argument overload.
std::unique_ptr<ISynchronizer> Factory::createRoomClaimSynchronizer(
    std::unique_ptr<IRoomLock> lock, IValue<std::optional<std::string>>& roomUuid,
    IValue<bool>& roomInUse, std::unique_ptr<IClock> clock, IRoomLoader& loader) const {
    return std::make_unique<RoomClaimSynchronizer>(std::move(lock), roomUuid, roomInUse,
                                                   std::move(clock), loader);
}

std::unique_ptr<ISynchronizer>
Factory::createRoomClaimSynchronizer(std::unique_ptr<IRoomLock> lock,
                                     IValue<std::optional<std::string>>& roomUuid,
                                     IValue<bool>& roomInUse, std::unique_ptr<IClock> clock,
                                     IRoomLoader& loader, IValue<std::string>& lockFault) const {
    // lockFault arrives as a reference but is passed on as an address, so this overload can never
    // hand the constructor a null pointer. The value must still outlive the synchronizer, as with
    // the other borrowed arguments.
    return std::make_unique<RoomClaimSynchronizer>(std::move(lock), roomUuid, roomInUse,
                                                   std::move(clock), loader, &lockFault);
}

// The clock and the drag state become the synchronizer's own, while saver and room stay shared
// with the rest of the program.
std::unique_ptr<ISynchronizer>
Factory::createRoomAutoSaveSynchronizer(IRoomSaver& saver, Room& room,
                                        std::unique_ptr<IClock> clock,
                                        std::unique_ptr<IDragState> drag) const {
    return std::make_unique<RoomAutoSaveSynchronizer>(saver, room, std::move(clock),
                                                      std::move(drag));
}

// The player controls come in as const, so the synchronizer can call only their const operations,
// whereas gesture, retirement and renderStates are open to change.
std::unique_ptr<ISynchronizer> Factory::createGestureBindingSynchronizer(
    Gesture& gesture, const PlayerControls& player, IClipRetirement& retirement,
    std::unique_ptr<IClock> clock, GestureRenderStates& renderStates) const {
    return std::make_unique<GestureBindingSynchronizer>(gesture, player, retirement,
                                                        std::move(clock), renderStates);
}

std::unique_ptr<ISynchronizer>
Factory::createGesturePoolSynchronizer(Room& room, ISamplePlayerPool& pool) const {
    return std::make_unique<GesturePoolSynchronizer>(room, pool);
}

// Differs from the other methods in returning IRetryingSynchronizer, which gives the holder the
// retrying interface and not just the plain one. The decoder is a shared_ptr, so several gestures'
// synchronizers can keep one decoder alive between them; the last to go releases it. Directory and
// encoder are only borrowed and must be kept alive by the caller.
std::unique_ptr<IRetryingSynchronizer> Factory::createGestureBinauralizeSynchronizer(
    Gesture& gesture, Room& room, IAppDataDirectory& directory,
    std::shared_ptr<IAudioDecoder> decoder, IAudioEncoder& encoder, IBinauralRenderQueue& queue,
    IBackgroundWork& background, const IValue<bool>& roomInUse,
    GestureRenderStates& renderStates) const {
    // The temporary Factory lives only until the end of this return statement. The constructor may
    // therefore keep a copy of it, but never a reference or pointer to it.
    return std::make_unique<GestureBinauralizeSynchronizer>(
        gesture, room, directory, std::move(decoder), encoder, queue, background, roomInUse,
        renderStates, Factory());
}

// Here the product owns its helpers: factory, directory, decoder, encoder and retryClock all move
// in, so they live exactly as long as it does unless it passes them on. Owning a factory interface
// lets it create further synchronizers itself. A unique_ptr decoder can be turned into the
// shared_ptr that createGestureBinauralizeSynchronizer expects, but not the other way round.
std::unique_ptr<ISynchronizer> Factory::createRoomBinauralizeSynchronizer(
    std::unique_ptr<ISynchronizerFactory> factory, std::unique_ptr<IAppDataDirectory> directory,
    std::unique_ptr<IAudioDecoder> decoder, std::unique_ptr<IAudioEncoder> encoder,
    IBinauralRenderQueue& queue, IBackgroundWork& background, Room& room,
    const IValue<bool>& roomInUse, GestureRenderStates& renderStates,
    IValue<std::string>& renderFault, std::unique_ptr<IClock> retryClock) const {
    return std::make_unique<RoomBinauralizeSynchronizer>(
        std::move(factory), std::move(directory), std::move(decoder), std::move(encoder), queue,
        background, room, roomInUse, renderStates, renderFault, std::move(retryClock));
}

// Width, height and depth share one type, so the compiler won't notice swapped arguments. Keep
// this order here, in the constructor and at each call.
std::unique_ptr<ISynchronizer>
Factory::createReverbDimensionsSynchronizer(IValue<float>& width, IValue<float>& height,
                                            IValue<float>& depth, IReverbDimensions& reverb) const {
    return std::make_unique<ReverbDimensionsSynchronizer>(width, height, depth, reverb);
}

// The same caution applies to these four floats: absorption, hfDamping, scattering, rt60 is the
// order to keep, since any mix-up still compiles.
std::unique_ptr<ISynchronizer>
Factory::createReverbAcousticsSynchronizer(IValue<float>& absorption, IValue<float>& hfDamping,
                                           IValue<float>& scattering, IValue<float>& rt60,
                                           IReverbAcoustics& reverb) const {
    return std::make_unique<ReverbAcousticsSynchronizer>(absorption, hfDamping, scattering, rt60,
                                                         reverb);
}

std::unique_ptr<ISynchronizer> Factory::createMasterGainSynchronizer(IValue<float>& masterGain,
                                                                     IGain& gain) const {
    return std::make_unique<MasterGainSynchronizer>(masterGain, gain);
}

} // namespace tk::qel::core
