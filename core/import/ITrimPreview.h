#pragma once

#include "core/values/IValue.h"

namespace tk::qel::core {

// Plays the trim draft's excerpt before it is committed: cuts it, with its
// fades, out of the selected gesture's full stored sample and loads it into
// the engine's preview player. The sample is the one the editor reads in the
// background for every view of the selected sound, and the excerpt is cut in
// the background too: the message thread never reads nor copies a sound
// here, so a ten-minute one holds the window no longer than a short one.
// [message thread]
class ITrimPreview {
public:
    virtual ~ITrimPreview() = default;
    // Asks for the excerpt as the draft stands now. It reaches the player
    // once the source has been read and the excerpt cut, off the message
    // thread; the player is handed the new excerpt before the old one is
    // retired. Neither starts nor stops the player. Each call replaces the
    // load asked for before it that has not reached the player. Without a
    // selected source, with a source that does not decode, an empty excerpt
    // or a load the engine refuses, the player, its excerpt and the duration
    // stay as they were.
    virtual void load() = 0;
    // True from a load() until its excerpt has reached the player or the
    // load has come to nothing.
    virtual bool isLoading() const = 0;
    // Sets the duration to the length of the excerpt the draft stands for
    // now, without loading it, so that the transport shows it before the
    // first play. A source still being read leaves the duration as it was
    // until the source has been read, then shows the length of the selection
    // as it stands then. Without a selected source or with one that does not
    // decode, the duration stays as it was.
    virtual void showSelectedLength() = 0;
    // Whether showSelectedLength() has been called for the draft's selection
    // of the source as they stand now (measured, failed or waiting for the
    // source): nothing more to ask for.
    virtual bool hasMeasuredSelection() const = 0;
    // Seconds of the excerpt last loaded or measured; 0 until then.
    virtual IValue<float>& getDurationSecondsValue() = 0;
};

} // namespace tk::qel::core
