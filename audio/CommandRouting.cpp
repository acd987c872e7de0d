#include "audio/CommandRouting.h"

#include <array>
#include <cstddef>

#include "audio/MasterGainProcessor.h"
#include "audio/OutputMuteProcessor.h"
#include "audio/ReverbTailProcessor.h"
#include "audio/SamplePlayer.h"

namespace tk::qel::audio {
namespace {
using Type = AudioCommand::Type;
using PlayerHandler = void (*)(SamplePlayer&, const AudioCommand&);
using ReverbOperation = void (ReverbTailProcessor::*)(float) noexcept;

struct ReverbRow {
    Type type;
    ReverbOperation operation;
};

// One row per reverb command, in type order; a row left out leaves an empty
// one at the end, which the check below refuses.
constexpr std::array<ReverbRow, kReverbTypeCount> kReverbTable = {{
    {Type::RoomWidth, &ReverbTailProcessor::applyRoomWidth},
    {Type::RoomHeight, &ReverbTailProcessor::applyRoomHeight},
    {Type::RoomDepth, &ReverbTailProcessor::applyRoomDepth},
    {Type::Absorption, &ReverbTailProcessor::applyAbsorption},
    {Type::HFDamping, &ReverbTailProcessor::applyHFDamping},
    {Type::Scattering, &ReverbTailProcessor::applyScattering},
    {Type::DecayTime, &ReverbTailProcessor::applyRT60},
}};

struct PlayerRow {
    Type type;
    PlayerHandler handler;
};

// One row per player command, in type order from kFirstPlayerType.
constexpr std::array<PlayerRow, kPlayerTypeCount> kPlayerTable = {{
    {Type::Play, [](SamplePlayer& p, const AudioCommand&) { p.applyPlay(); }},
    {Type::PlayAt, [](SamplePlayer& p, const AudioCommand& c) { p.applyPlay(c.frame); }},
    {Type::Toggle, [](SamplePlayer& p, const AudioCommand&) { p.applyToggle(); }},
    {Type::Stop, [](SamplePlayer& p, const AudioCommand&) { p.applyStop(); }},
    {Type::StopAt, [](SamplePlayer& p, const AudioCommand& c) { p.applyStop(c.frame); }},
    {Type::LowGain, [](SamplePlayer& p, const AudioCommand& c) { p.applyLowGain(c.value); }},
    {Type::MidGain, [](SamplePlayer& p, const AudioCommand& c) { p.applyMidGain(c.value); }},
    {Type::HighGain, [](SamplePlayer& p, const AudioCommand& c) { p.applyHighGain(c.value); }},
    {Type::PlayerGain, [](SamplePlayer& p, const AudioCommand& c) { p.applyGain(c.value); }},
    {Type::Send, [](SamplePlayer& p, const AudioCommand& c) { p.applySend(c.value); }},
    {Type::LoadClip, [](SamplePlayer& p, const AudioCommand& c) { p.applyLoadClip(c.clip); }},
    {Type::LoadSendClip,
     [](SamplePlayer& p, const AudioCommand& c) { p.applyLoadSendClip(c.clip); }},
}};

// Whether row i of the table holds type first + i, as direct indexing needs.
// The tables are sized by their type ranges, so a type left without its row
// leaves an empty row (type 0) at the end, and this fails.
template <typename Table>
constexpr bool everyTypeHasItsRow(const Table& table, std::uint32_t first) {
    for (std::size_t i = 0; i < table.size(); ++i) {
        if (static_cast<std::uint32_t>(table[i].type) != first + i)
            return false;
    }
    return true;
}
static_assert(everyTypeHasItsRow(kReverbTable, 0),
              "every reverb command type has its row in kReverbTable, at its type");
static_assert(everyTypeHasItsRow(kPlayerTable, kFirstPlayerType),
              "every player command type has its row in kPlayerTable, at its type");
} // namespace

void applyCommand(const AudioCommand& command, ReverbTailProcessor& reverb) {
    const auto type = static_cast<std::uint32_t>(command.type);
    if (type >= kReverbTable.size())
        return;
    (reverb.*kReverbTable[type].operation)(command.value);
}

void applyCommand(const AudioCommand& command, MasterGainProcessor& masterGain) {
    if (isMasterGainCommand(command.type))
        masterGain.applyGain(command.value);
}

void applyCommand(const AudioCommand& command, OutputMuteProcessor& mute) {
    if (isMuteCommand(command.type))
        mute.applyMute(command.value);
}

void applyCommand(const AudioCommand& command, SamplePlayer& player) {
    const auto type = static_cast<std::uint32_t>(command.type);
    if (type < kFirstPlayerType || type - kFirstPlayerType >= kPlayerTable.size())
        return;
    kPlayerTable[type - kFirstPlayerType].handler(player, command);
}

} // namespace tk::qel::audio
