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
    Reverb = 0,     // RoomWidth..DecayTime
    MasterGain = 1, // MasterGain
    Mute = 2,       // Mute
    Player = 3,     // Play and every type after it (unknown types included)
};

// The reverb's settings are the types below MasterGain, numbered from 0.
inline constexpr std::uint32_t kReverbTypeCount =
    static_cast<std::uint32_t>(AudioCommand::Type::MasterGain);
inline constexpr std::uint32_t kFirstPlayerType =
    static_cast<std::uint32_t>(AudioCommand::Type::Play);
inline constexpr std::uint32_t kPlayerTypeCount =
    static_cast<std::uint32_t>(AudioCommand::Type::Count) - kFirstPlayerType;

// A type put between the groups would be routed nowhere.
static_assert(static_cast<std::uint32_t>(AudioCommand::Type::Mute) == kReverbTypeCount + 1 &&
                  kFirstPlayerType == kReverbTypeCount + 2,
              "the output's two types sit between the reverb's and the players'");

constexpr bool isReverbCommand(AudioCommand::Type type) noexcept {
    return static_cast<std::uint32_t>(type) < kReverbTypeCount;
}

constexpr bool isMasterGainCommand(AudioCommand::Type type) noexcept {
    return type == AudioCommand::Type::MasterGain;
}

constexpr bool isMuteCommand(AudioCommand::Type type) noexcept {
    return type == AudioCommand::Type::Mute;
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

// [audio thread] For a reverb type calls the reverb operation of the
// command's type (through kReverbTable, indexed by type) with its value;
// other types do nothing.
void applyCommand(const AudioCommand& command, ReverbTailProcessor& reverb);

// [audio thread] MasterGain: applyGain(value); other types do nothing.
void applyCommand(const AudioCommand& command, MasterGainProcessor& masterGain);

// [audio thread] Mute: applyMute(value); other types do nothing.
void applyCommand(const AudioCommand& command, OutputMuteProcessor& mute);

// [audio thread] For a player type calls the player operation of the
// command's type (through kPlayerTable, indexed by type - kFirstPlayerType)
// with the one field the type uses: frame (PlayAt, StopAt), value (gains,
// send) or clip (loads). Other types, unknown ones included, do nothing. The caller picks the
// player by the command's target.
void applyCommand(const AudioCommand& command, SamplePlayer& player);

} // namespace tk::qel::audio
