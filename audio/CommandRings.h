#pragma once

#include "audio/AudioCommand.h"
#include "audio/SpscCommandQueue.h"

namespace tk::qel::audio {

// The ring of commands into the audio thread.
using AudioCommandQueue = SpscCommandQueue<AudioCommand, 1024>;

// The engine's command rings, one per producing thread, because a ring takes
// one producer at a time. The audio thread drains both in the same pass,
// message ring first (AudioCommandScheduler::drain).
struct CommandRings {
    // Written by the message thread: settings, loads, play/stop/toggle from
    // the editor and the synchronizers.
    AudioCommandQueue messageThread;
    // Written by the audio thread inside the host's process call, before the
    // engine drains: the timed play and stop of MIDI notes.
    AudioCommandQueue audioThread;
};

} // namespace tk::qel::audio
