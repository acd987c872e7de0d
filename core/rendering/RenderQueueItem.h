#pragma once

#include <string>

namespace tk::qel::core {

// What the render panel shows of one render job; filled by the submitter.
struct RenderQueueItem {
    int key = 0;      // the gesture's MIDI key
    std::string name; // the name of the imported sound the gesture plays; empty when unknown

    bool operator==(const RenderQueueItem&) const = default;
};

} // namespace tk::qel::core
