#pragma once

#include <cstdint>

#include "audio/AudioCommand.h"

namespace tk::qel::audio {

class MasterGainProcessor;
class OutputMuteProcessor;
class ReverbTailProcessor;
class SamplePlayer;

// Where a command goes on the audio thread.
enum class CommandTarget : std::uint32_t {
    Reverb = 0,     // types 0..6
    MasterGain = 1, // type 7
    Mute = 2,       // type 8
    Player = 3,     // every type above 8 (unknown types included)
};

constexpr bool isReverbCommand(AudioCommand::Type type) noexcept {
    return static_cast<std::uint32_t>(type) < 7;
}

constexpr bool isMasterGainCommand(AudioCommand::Type type) noexcept {
    return static_cast<std::uint32_t>(type) == 7;
}

constexpr bool isMuteCommand(AudioCommand::Type type) noexcept {
    return static_cast<std::uint32_t>(type) == 8;
}

constexpr CommandTarget getTarget(AudioCommand::Type type) noexcept {
    if (isReverbCommand(type))
        return CommandTarget::Reverb;
    if (isMasterGainCommand(type))
        return CommandTarget::MasterGain;
    if (isMuteCommand(type))
        return CommandTarget::Mute;
    return CommandTarget::Player;
}

// [audio thread] For types 0..6 calls the reverb operation of the command's
// type (through kReverbTable, indexed by type) with its value; other types do
// nothing.
void applyCommand(const AudioCommand& command, ReverbTailProcessor& reverb);

// [audio thread] MasterGain: applyGain(value); other types do nothing.
void applyCommand(const AudioCommand& command, MasterGainProcessor& masterGain);

// [audio thread] Mute: applyMute(value); other types do nothing.
void applyCommand(const AudioCommand& command, OutputMuteProcessor& mute);

// [audio thread] For types 9..20 calls the player operation of the command's
// type (through kPlayerTable, indexed by type - 9) with the one field the type
// uses: frame (PlayAt, StopAt), value (gains, send) or clip (loads). Other
// types, unknown ones included, do nothing. The caller picks the player by
// the command's target.
void applyCommand(const AudioCommand& command, SamplePlayer& player);

} // namespace tk::qel::audio
