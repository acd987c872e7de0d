#pragma once

namespace tk::qel::core {

// The sounding highlight of the keyboard's keys. [message thread]
class IKeyPlaybackIndicator {
public:
    virtual ~IKeyPlaybackIndicator() = default;
    // Shows or clears the highlight of one key 0..127.
    virtual void setKeyPlaying(int key, bool playing) = 0;
};

} // namespace tk::qel::core
