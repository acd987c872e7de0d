#pragma once

#include "core/values/IValue.h"

namespace tk::qel::core {

// Plays the trim draft's excerpt before it is committed: cuts it, with its
// fades, out of the selected gesture's full stored sample in memory and loads
// it into the engine's preview player. Message thread only.
class ITrimPreview {
public:
    virtual ~ITrimPreview() = default;
    // Loads the excerpt as the draft stands now; neither starts nor stops the
    // player. Without a selected source, with a source that does not decode,
    // an empty excerpt or a load the engine refuses, everything stays as it
    // was.
    virtual void load() = 0;
    // Seconds of the excerpt last loaded; 0 until the first load.
    virtual IValue<float>& getDurationSecondsValue() = 0;
};

} // namespace tk::qel::core
