#pragma once

#include <cstddef>

namespace tk::qel::core {

class AudioClip;

// One player of the engine. Message thread unless marked [audio thread].
// Every operation returns at once; its effect reaches the audio thread with
// the next engine chunk in which it is due. Clip pointers must stay valid
// until the engine has let go of them (the caller keeps the shared owner and
// retires it through the clip retirement).
class ISamplePlayer {
public:
    virtual ~ISamplePlayer() = default;
    // The main clip (the binaural render); null unloads.
    virtual void loadSample(const AudioClip* clip) = 0;
    // The send clip (the dry sound, fed to the reverb send); null unloads.
    virtual void loadSendSample(const AudioClip* clip) = 0;
    virtual void play() = 0;
    // [audio thread] Starts at an engine-frame offset into the current host
    // block (MIDI note on).
    virtual void play(std::size_t frame) = 0;
    // Pauses or resumes.
    virtual void toggle() = 0;
    virtual void stop() = 0;
    // [audio thread] Releases at an engine-frame offset into the current host
    // block (MIDI note off).
    virtual void stop(std::size_t frame) = 0;
    // Published by the audio thread after every chunk: lags by at most one
    // host block.
    virtual bool isPlaying() const = 0;
    // The play position as a fraction 0..1 of the clip; lags like isPlaying.
    virtual float getNormalizedPosition() const = 0;
};

} // namespace tk::qel::core
