#pragma once

#include <memory>
#include <vector>

#include "core/model/gesture/IGestureCollection.h"
#include "core/platform/IClock.h"
#include "core/rendering/GestureRenderStates.h"
#include "core/synchronizers/IRetryingSynchronizer.h"
#include "core/values/ISynchronizer.h"
#include "core/values/IValue.h"

namespace tk::qel::core {

class Gesture;
class IAppDataDirectory;
class IAudioDecoder;
class IAudioEncoder;
class IBackgroundWork;
class IBinauralRenderQueue;
class ISynchronizerFactory;
class Room;

// Keeps one gesture binauralize synchronizer for every gesture of the open
// room: at construction and on every change of the gesture list, the
// synchronizers of gestures that left are destroyed (cancelling their jobs)
// and gestures without one get one, in list order (so a loaded room's jobs
// enter the queue in gesture order as the loader hands out the dry clips).
//
// Renders that failed or could not be stored are told and tried again: the
// fault value holds the first failing gesture's sentence, in room order,
// with how many others failed and that QEL tries again, and is empty while
// none fails; while any fails, each failing gesture's synchronizer retries
// about every five seconds (kRetryTicks of the clock), as the room's saves
// are retried, so a render is stored once the disk has room again.
//
// [message thread] The factory (its synchronizer group), the three services and the clock are
// owned (the services lent to the gesture synchronizers, the decoder shared
// with their reads); the queue, the runner that reads the stored renders,
// the room, the room-in-use flag, the render-state table and the fault value
// are borrowed and must outlive this synchronizer.
class RoomBinauralizeSynchronizer final : public ISynchronizer,
                                          public IGestureCollection::Listener,
                                          public GestureRenderStates::Listener,
                                          public IClock::Listener {
public:
    // 16 ms ticks between two tries of the failed renders.
    static constexpr int kRetryTicks = 300;

    RoomBinauralizeSynchronizer(std::unique_ptr<ISynchronizerFactory> factory,
                                std::unique_ptr<IAppDataDirectory> directory,
                                std::unique_ptr<IAudioDecoder> decoder,
                                std::unique_ptr<IAudioEncoder> encoder, IBinauralRenderQueue& queue,
                                IBackgroundWork& background, Room& room,
                                const IValue<bool>& roomInUse, GestureRenderStates& renderStates,
                                IValue<std::string>& renderFault,
                                std::unique_ptr<IClock> retryClock);
    // Unregisters, destroys the gesture synchronizers from the last to the
    // first, clears the fault value, then the services and the factory go.
    ~RoomBinauralizeSynchronizer() override;

    RoomBinauralizeSynchronizer(const RoomBinauralizeSynchronizer&) = delete;
    RoomBinauralizeSynchronizer& operator=(const RoomBinauralizeSynchronizer&) = delete;

    void gesturesChanged(const std::vector<std::unique_ptr<Gesture>>& gestures) override;
    // A render fault that appears wakes the retry clock.
    void renderStatesChanged() override;
    void tick() override;
    // While a render fault stands.
    bool needsTicks() const override;

private:
    struct Entry {
        Gesture* gesture;
        std::unique_ptr<IRetryingSynchronizer> synchronizer;
    };

    void reconcile(const std::vector<std::unique_ptr<Gesture>>& gestures);
    void describeFaults();

    std::unique_ptr<ISynchronizerFactory> factory_;
    std::unique_ptr<IAppDataDirectory> directory_;
    std::shared_ptr<IAudioDecoder> decoder_;
    std::unique_ptr<IAudioEncoder> encoder_;
    IBinauralRenderQueue& queue_;
    IBackgroundWork& background_;
    Room& room_;
    const IValue<bool>& roomInUse_;
    GestureRenderStates& renderStates_;
    IValue<std::string>& renderFault_;
    std::unique_ptr<IClock> retryClock_;
    std::vector<Entry> entries_;
    // Ticks until the next retry while a render fault stands.
    int ticksToRetry_ = kRetryTicks;
};

} // namespace tk::qel::core
