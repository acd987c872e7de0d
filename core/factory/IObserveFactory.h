#pragma once

#include <memory>

#include "core/values/IValue.h"

namespace tk::qel::core {

class IClock;
class IKeyedSamplePlayers;
class IPresenter;
class IRoomVisual;
class ITrajectoryVisualizer;
class Room;

// The observe scene and the room preview.
class IObserveFactory {
public:
    virtual ~IObserveFactory() = default;

    virtual std::unique_ptr<IPresenter> createRoomVisualPresenter(std::unique_ptr<IRoomVisual> view,
                                                                  IValue<float>& width,
                                                                  IValue<float>& height,
                                                                  IValue<float>& depth) const = 0;
    // Receives a default Factory for the level meter it makes.
    virtual std::unique_ptr<IPresenter>
    createGestureTrajectoryVisualizerPresenter(std::unique_ptr<ITrajectoryVisualizer> view,
                                               std::unique_ptr<IClock> clock, Room& room,
                                               IKeyedSamplePlayers& players) const = 0;
};

// The process-wide Factory seen through this group (stateless: any thread
// may use it).
const IObserveFactory& observeFactory();

} // namespace tk::qel::core
