#pragma once

#include <memory>
#include <vector>

#include "core/model/IGestureCollection.h"
#include "core/values/ISynchronizer.h"
#include "core/values/IValue.h"

namespace tk::qel::core {

class Gesture;
class IAppDataDirectory;
class IAudioDecoder;
class IAudioEncoder;
class IBinauralRenderQueue;
class ISynchronizerFactory;
class Room;

// Keeps one gesture binauralize synchronizer for every gesture of the open
// room: at construction and on every change of the gesture list, the
// synchronizers of gestures that left are destroyed (cancelling their jobs)
// and gestures without one get one, in list order (so a loaded room's jobs
// enter the queue in gesture order as the loader hands out the dry clips).
//
// Message thread only. The factory (its synchronizer group) and the three
// services are owned and lent
// to the gesture synchronizers; the queue, the room and the room-in-use flag
// are borrowed and must outlive this synchronizer.
class RoomBinauralizeSynchronizer final : public ISynchronizer,
                                          public IGestureCollection::Listener {
public:
    RoomBinauralizeSynchronizer(std::unique_ptr<ISynchronizerFactory> factory,
                                std::unique_ptr<IAppDataDirectory> directory,
                                std::unique_ptr<IAudioDecoder> decoder,
                                std::unique_ptr<IAudioEncoder> encoder, IBinauralRenderQueue& queue,
                                Room& room, const IValue<bool>& roomInUse);
    // Unregisters, destroys the gesture synchronizers from the last to the
    // first, then the services and the factory.
    ~RoomBinauralizeSynchronizer() override;

    RoomBinauralizeSynchronizer(const RoomBinauralizeSynchronizer&) = delete;
    RoomBinauralizeSynchronizer& operator=(const RoomBinauralizeSynchronizer&) = delete;

    void gesturesChanged(const std::vector<std::unique_ptr<Gesture>>& gestures) override;

private:
    struct Entry {
        Gesture* gesture;
        std::unique_ptr<ISynchronizer> synchronizer;
    };

    void reconcile(const std::vector<std::unique_ptr<Gesture>>& gestures);

    std::unique_ptr<ISynchronizerFactory> factory_;
    std::unique_ptr<IAppDataDirectory> directory_;
    std::unique_ptr<IAudioDecoder> decoder_;
    std::unique_ptr<IAudioEncoder> encoder_;
    IBinauralRenderQueue& queue_;
    Room& room_;
    const IValue<bool>& roomInUse_;
    std::vector<Entry> entries_;
};

} // namespace tk::qel::core
