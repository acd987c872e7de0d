/*
 * Checks that a command's numeric type alone decides which processor it belongs to, and that each
 * processor's applyCommand acts on its own types and ignores the rest. Reverb routing is observed
 * through the remembered settings, gain and mute through the samples they process. The tests walk
 * types as plain numbers, so the order of the enumerators matters.
 */
#include "audio/CommandRouting.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <utility>
#include <vector>

#include "audio/DefaultDspFactory.h"
#include "audio/MasterGainProcessor.h"
#include "audio/OutputMuteProcessor.h"
#include "audio/ReverbTailProcessor.h"

namespace tk::qel::audio {
namespace {

using Type = AudioCommand::Type;

// Takes a raw number so that loops can walk ranges and pass values such as Count.
AudioCommand command(std::uint32_t type, float value) {
    return AudioCommand::setting(static_cast<Type>(type), value);
}

constexpr auto kMasterGain = static_cast<std::uint32_t>(Type::MasterGain);
constexpr auto kMute = static_cast<std::uint32_t>(Type::Mute);
constexpr auto kCount = static_cast<std::uint32_t>(Type::Count);

TEST(CommandRoutingTest, TargetsFollowTheTypeRanges) {
    // Both ends of the reverb range, the two single types, then player types. Count and 0xFFFFFFFF
    // show that larger values also fall to Player.
    const std::pair<std::uint32_t, CommandTarget> cases[] = {
        {0, CommandTarget::Reverb},
        {static_cast<std::uint32_t>(Type::DecayTime), CommandTarget::Reverb},
        {kMasterGain, CommandTarget::MasterGain},
        {kMute, CommandTarget::Mute},
        {static_cast<std::uint32_t>(Type::Play), CommandTarget::Player},
        {static_cast<std::uint32_t>(Type::LoadSendClip), CommandTarget::Player},
        {kCount, CommandTarget::Player},
        {0xFFFFFFFFu, CommandTarget::Player},
    };
    for (const auto& [type, target] : cases)
        EXPECT_EQ(getTarget(static_cast<Type>(type)), target) << type;
}

// Every reverb type, walked by its range: each reaches a setting of the
// reverb, its own, so a row routed to another type's operation (or to one
// that remembers nothing) fails here.
TEST(CommandRoutingTest, EachReverbCommandReachesASettingOfItsOwn) {
    const ReverbTailProcessor defaults(48000.0f, 256, defaultDspFactory());
    std::vector<ReverbRoomSettings> reached;
    for (std::uint32_t type = 0; type < kReverbTypeCount; ++type) {
        // A fresh reverb for each type, so the difference from the defaults comes from this one
        // command.
        ReverbTailProcessor reverb(48000.0f, 256, defaultDspFactory());
        applyCommand(command(type, 0.6875f), reverb);
        const ReverbRoomSettings settings = reverb.getSettings();
        EXPECT_NE(settings, defaults.getSettings()) << "type " << type << " changes nothing";
        // Every type is sent the same 0.6875, so two types writing the same field would leave
        // equal settings and fail here.
        for (std::size_t other = 0; other < reached.size(); ++other)
            EXPECT_NE(settings, reached[other]) << "types " << other << " and " << type;
        reached.push_back(settings);
    }
}

TEST(CommandRoutingTest, EachReverbCommandCarriesItsValueAndOthersAreIgnored) {
    ReverbTailProcessor reverb(48000.0f, 256, defaultDspFactory());
    // 99 matches no default setting, so a stray write would show in the comparison below.
    for (std::uint32_t ignored : {kMasterGain, kMute, kMute + 1, kCount - 1, kCount})
        applyCommand(command(ignored, 99.0f), reverb);
    const ReverbTailProcessor defaults(48000.0f, 256, defaultDspFactory());
    EXPECT_EQ(reverb.getSettings(), defaults.getSettings());
    // Type n carries 1 + 0.1 · n: type 0 sets the width to 1.0 and type 6 the RT60 to 1.6. All go
    // to one reverb, so a command that overwrote another's field would be caught too.
    for (std::uint32_t type = 0; type < kReverbTypeCount; ++type)
        applyCommand(command(type, 1.0f + 0.1f * static_cast<float>(type)), reverb);
    const ReverbRoomSettings& after = reverb.getSettings();
    EXPECT_FLOAT_EQ(after.width, 1.0f);
    EXPECT_FLOAT_EQ(after.height, 1.1f);
    EXPECT_FLOAT_EQ(after.depth, 1.2f);
    EXPECT_FLOAT_EQ(after.absorption, 1.3f);
    EXPECT_FLOAT_EQ(after.hfDamping, 1.4f);
    EXPECT_FLOAT_EQ(after.scattering, 1.5f);
    EXPECT_FLOAT_EQ(after.rt60, 1.6f);
}

TEST(CommandRoutingTest, MasterGainAndMuteTakeOnlyTheirOwnType) {
    MasterGainProcessor gain;
    OutputMuteProcessor mute;
    // The values are chosen to do damage if accepted: a gain of 0 or a mute of 1 would silence the
    // samples.
    for (std::uint32_t type : {0u, kMasterGain - 1, kMute + 1, kCount - 1}) {
        applyCommand(command(type, 0.0f), gain);
        applyCommand(command(type, 1.0f), mute);
    }
    // Each processor now gets the other's type; the samples must still pass at exactly 1.0.
    applyCommand(command(kMute, 0.25f), gain);
    applyCommand(command(kMasterGain, 1.0f), mute);
    std::vector<float> samples(4, 1.0f);
    float* channels[] = {samples.data()};
    gain.process(channels, 1, samples.size());
    mute.process(channels, 1, samples.size());
    EXPECT_EQ(samples[3], 1.0f);

    applyCommand(command(kMasterGain, 0.25f), gain);
    gain.process(channels, 1, samples.size());
    EXPECT_EQ(samples[3], 0.25f);
    // The buffer still holds 0.25 from the gain, so the zero can only come from the mute.
    applyCommand(command(kMute, 1.0f), mute);
    mute.process(channels, 1, samples.size());
    EXPECT_EQ(samples[3], 0.0f);
}

} // namespace
} // namespace tk::qel::audio
