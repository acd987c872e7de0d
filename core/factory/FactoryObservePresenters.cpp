/*
 * Creates the two presenters of the observe view, one for the room's shape and one for the
 * gestures moving in it, with owned views and borrowed models.
 */
#include "core/factory/Factory.h"

#include <utility>

#include "core/presenters/observe/GestureTrajectoryVisualizerPresenter.h"
#include "core/presenters/observe/RoomVisualPresenter.h"

namespace tk::qel::core {

// The order is width, height, depth; as the three share a type, a swap would compile and distort
// the drawn room.
std::unique_ptr<IPresenter> Factory::createRoomVisualPresenter(std::unique_ptr<IRoomVisual> view,
                                                               IValue<float>& width,
                                                               IValue<float>& height,
                                                               IValue<float>& depth) const {
    return std::make_unique<RoomVisualPresenter>(std::move(view), width, height, depth);
}

// Combines the room with the keyed players and an owned clock, and receives its own temporary
// Factory for creating further objects.
std::unique_ptr<IPresenter>
Factory::createGestureTrajectoryVisualizerPresenter(std::unique_ptr<ITrajectoryVisualizer> view,
                                                    std::unique_ptr<IClock> clock, Room& room,
                                                    IKeyedSamplePlayers& players) const {
    return std::make_unique<GestureTrajectoryVisualizerPresenter>(std::move(view), std::move(clock),
                                                                  room, players, Factory());
}

} // namespace tk::qel::core
