#pragma once

#include <memory>
#include <string>
#include <vector>

#include "core/curves/TrajectoryNode.h"
#include "core/model/gesture/IGestureCollection.h"
#include "core/model/gesture/SubscribedGestures.h"
#include "core/values/IPresenter.h"
#include "core/values/IValue.h"

namespace tk::qel::core {

class IGestureTable;
class Room;

// Pushes one row record and one soundfile record per gesture of the room to
// the gesture table, both lists in full and in room order, rebuilt from the
// room on every push: at construction, on every change of the gesture list
// and on every change of a gesture's name, key, trajectory, soundfile, colour
// or dry-clip duration. Mixer levels, motion and width curves, trims and
// render options are not shown on a card; their changes send nothing.
// [message thread]
class GestureTablePresenter final : public IPresenter,
                                    public IGestureCollection::Listener,
                                    public IValue<std::string>::Listener,
                                    public IValue<int>::Listener,
                                    public IValue<float>::Listener,
                                    public IValue<std::vector<TrajectoryNode>>::Listener {
public:
    // Registers with the room, subscribes to its gestures and pushes.
    GestureTablePresenter(IGestureTable& table, Room& room);
    // Unsubscribes from every gesture, then unregisters from the room.
    ~GestureTablePresenter() override;

    GestureTablePresenter(const GestureTablePresenter&) = delete;
    GestureTablePresenter& operator=(const GestureTablePresenter&) = delete;

    void gesturesChanged(const std::vector<std::unique_ptr<Gesture>>& gestures) override;
    void valueChanged(std::string value) override;
    void valueChanged(int value) override;
    void valueChanged(float value) override;
    void valueChanged(std::vector<TrajectoryNode> value) override;

private:
    void push();

    IGestureTable& table_;
    Room& room_;
    SubscribedGestures subscribed_;
};

} // namespace tk::qel::core
