#pragma once

#include <memory>

namespace tk::qel::core {

class AudioClip;

// Keeps clips alive after the model has dropped them until the real-time
// engine has let go of them, so that a clip is never freed while the audio
// thread may read it, nor on the audio thread. [message thread]
class IClipRetirement {
public:
    virtual ~IClipRetirement() = default;
    // Takes over one reference to a clip; null is ignored. The caller has
    // already handed the engine the clip's replacement and the engine accepted
    // it into the message thread's command ring (a refused load must be
    // retried first), or the engine never had the clip: the clip is freed
    // once the engine has applied every command pushed before this call. A
    // clip loaded into several players is retired once per player.
    virtual void retire(std::shared_ptr<const AudioClip> clip) = 0;
};

} // namespace tk::qel::core
