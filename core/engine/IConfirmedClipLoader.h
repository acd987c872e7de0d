#pragma once

namespace tk::qel::core {

class AudioClip;

// The clip loads of a player, reporting whether the engine accepted them. The
// engine's command ring is bounded and drops a command when it is full; a
// caller that hands clips over must retry a refused load and may retire the
// clip it replaces only after the replacement was accepted, because until
// then the player still holds the old clip.
//
// A player binding looks for this beside ISamplePlayer on the player it is
// given (an engine player that implements both); a player without it is
// taken to accept every load. [message thread]
class IConfirmedClipLoader {
public:
    virtual ~IConfirmedClipLoader() = default;
    // As ISamplePlayer::loadSample; true when the load was accepted.
    virtual bool tryLoadSample(const AudioClip* clip) = 0;
    // As ISamplePlayer::loadSendSample; true when the load was accepted.
    virtual bool tryLoadSendSample(const AudioClip* clip) = 0;
};

} // namespace tk::qel::core
