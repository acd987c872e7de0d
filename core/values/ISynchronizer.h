#pragma once

namespace tk::qel::core {

// The ownership handle of a synchronizer: an object that keeps the engine, the
// render queue or the room lock in step with the model from its constructor
// to its destructor.
class ISynchronizer {
public:
    virtual ~ISynchronizer() = default;
};

} // namespace tk::qel::core
