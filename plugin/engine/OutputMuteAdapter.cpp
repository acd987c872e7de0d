/*
 * Turns the mute switch into a number, since settings travel through the sender as floats.
 */
#include "plugin/engine/OutputMuteAdapter.h"

#include "plugin/engine/EngineSettingSender.h"

namespace tk::qel {

OutputMuteAdapter::OutputMuteAdapter(EngineSettingSender& sender)
    : sender_(sender) {}

void OutputMuteAdapter::setMuted(bool muted) {
    sender_.send(audio::AudioCommand::Type::Mute, muted ? 1.0f : 0.0f);
}

} // namespace tk::qel
