#pragma once

#include <optional>
#include <vector>

#include "core/rendering/RenderQueueItem.h"

namespace tk::qel::core {

// What the render panel shows of the render queue. [message thread]
class IRenderQueueReadout {
public:
    class Listener {
    public:
        virtual ~Listener() = default;
        // The running or waiting jobs changed; read them again.
        virtual void renderQueueChanged() = 0;
    };

    virtual ~IRenderQueueReadout() = default;
    // The running job's row, or nothing while no job runs.
    virtual std::optional<RenderQueueItem> getRunningItem() const = 0;
    // The waiting jobs' rows in queue order.
    virtual std::vector<RenderQueueItem> getWaitingItems() const = 0;
    // Null and an already registered listener are ignored.
    virtual void addListener(Listener* listener) = 0;
    // An unregistered listener is ignored.
    virtual void removeListener(Listener* listener) = 0;
};

} // namespace tk::qel::core
