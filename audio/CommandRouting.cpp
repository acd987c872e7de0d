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

// One row per reverb command, in type order 0..6.
constexpr std::array<ReverbRow, 7> kReverbTable = {{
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

constexpr std::uint32_t kFirstPlayerType = 9;

// One row per player command, in type order 9..20.
constexpr std::array<PlayerRow, 12> kPlayerTable = {{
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
template <typename Table>
constexpr bool rowsFollowTypeOrder(const Table& table, std::uint32_t first) {
    for (std::size_t i = 0; i < table.size(); ++i) {
        if (static_cast<std::uint32_t>(table[i].type) != first + i)
            return false;
    }
    return true;
}
static_assert(rowsFollowTypeOrder(kReverbTable, 0), "kReverbTable is indexed by type");
static_assert(rowsFollowTypeOrder(kPlayerTable, kFirstPlayerType),
              "kPlayerTable is indexed by type - 9");
static_assert(kFirstPlayerType + kPlayerTable.size() == static_cast<std::uint32_t>(Type::Count),
              "every player command type has its row in kPlayerTable");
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
