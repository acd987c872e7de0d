#pragma once

#include "core/values/IValue.h"

namespace tk::qel::core {

// Plays the trim draft's excerpt before it is committed: cuts it, with its
// fades, out of the selected gesture's full stored sample in memory and loads
// it into the engine's preview player. [message thread]
class ITrimPreview {
public:
    virtual ~ITrimPreview() = default;
    // Loads the excerpt as the draft stands now; neither starts nor stops the
    // player. Without a selected source, with a source that does not decode,
    // an empty excerpt or a load the engine refuses, everything stays as it
    // was.
    virtual void load() = 0;
    // Sets the duration to the length of the excerpt the draft stands for
    // now, without loading it, so that the transport shows it before the
    // first play. Without a selected source or with one that does not
    // decode, the duration stays as it was.
    virtual void showSelectedLength() = 0;
    // Whether showSelectedLength() has measured the draft's selection of the
    // source as they stand now (successfully or not): nothing to measure.
    virtual bool hasMeasuredSelection() const = 0;
    // Seconds of the excerpt last loaded or measured; 0 until then.
    virtual IValue<float>& getDurationSecondsValue() = 0;
};

} // namespace tk::qel::core
