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

AudioCommand command(std::uint32_t type, float value) {
    return AudioCommand::setting(static_cast<Type>(type), value);
}

TEST(CommandRoutingTest, TargetsFollowTheTypeRanges) {
    const std::pair<std::uint32_t, CommandTarget> cases[] = {
        {0, CommandTarget::Reverb},     {6, CommandTarget::Reverb},
        {7, CommandTarget::MasterGain}, {8, CommandTarget::Mute},
        {9, CommandTarget::Player},     {20, CommandTarget::Player},
        {21, CommandTarget::Player},    {0xFFFFFFFFu, CommandTarget::Player},
    };
    for (const auto& [type, target] : cases)
        EXPECT_EQ(getTarget(static_cast<Type>(type)), target) << type;
}

TEST(CommandRoutingTest, EachReverbCommandReachesItsOwnSettingAndOthersAreIgnored) {
    ReverbTailProcessor reverb(48000.0f, 256, defaultDspFactory());
    for (std::uint32_t ignored : {7u, 8u, 9u, 20u, 21u})
        applyCommand(command(ignored, 99.0f), reverb);
    const ReverbRoomSettings before = reverb.getSettings();
    EXPECT_NE(before.width, 99.0f);
    EXPECT_NE(before.rt60, 99.0f);
    for (std::uint32_t type = 0; type < 7; ++type)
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
    for (std::uint32_t type : {0u, 6u, 9u, 17u}) {
        applyCommand(command(type, 0.0f), gain);
        applyCommand(command(type, 1.0f), mute);
    }
    applyCommand(command(8, 0.25f), gain);
    applyCommand(command(7, 1.0f), mute);
    std::vector<float> samples(4, 1.0f);
    float* channels[] = {samples.data()};
    gain.process(channels, 1, samples.size());
    mute.process(channels, 1, samples.size());
    EXPECT_EQ(samples[3], 1.0f);

    applyCommand(command(7, 0.25f), gain);
    gain.process(channels, 1, samples.size());
    EXPECT_EQ(samples[3], 0.25f);
    applyCommand(command(8, 1.0f), mute);
    mute.process(channels, 1, samples.size());
    EXPECT_EQ(samples[3], 0.0f);
}

} // namespace
} // namespace tk::qel::audio
