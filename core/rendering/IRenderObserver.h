#pragma once

#include <cstddef>

namespace tk::qel::core {

// Follows an offline render. Called on the render worker.
class IRenderObserver {
public:
    virtual ~IRenderObserver() = default;
    // After each 256-frame block: blocks done (1..total) of total. Returning
    // false cancels the render.
    virtual bool blockRendered(std::size_t done, std::size_t total) = 0;
};

} // namespace tk::qel::core
