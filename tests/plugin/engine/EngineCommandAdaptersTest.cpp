/*
 * Sends settings through the engine adapters and pops the resulting commands straight off the
 * ring, with the test standing in as its reader. A setter call goes through the
 * EngineSettingSender: a ring with room takes the command at once, while a full one leaves the
 * setting pending in the sender. A tick of the fake clock tries the pending settings again, so the
 * second test has to fill, tick, pop and tick in that order.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

#include "audio/AudioCommand.h"
#include "audio/CommandRings.h"
#include "plugin/engine/EngineSettingSender.h"
#include "plugin/engine/MasterGainAdapter.h"
#include "plugin/engine/OutputMuteAdapter.h"
#include "plugin/engine/ReverbAcousticsAdapter.h"
#include "plugin/engine/ReverbDimensionsAdapter.h"
#include "support/platform/FakeClock.h"

namespace tk::qel {
namespace {

using Type = audio::AudioCommand::Type;

// One adapter call and the command it must produce. The call is handed the sender, so each row
// builds its own adapter on it.
struct AdapterCase {
    const char* operation;
    std::function<void(EngineSettingSender&)> call;
    Type type;
    float value;
};

TEST(EngineCommandAdaptersTest, EachSettingBecomesOneImmediateCommandWithoutTargetOrClip) {
    const std::vector<AdapterCase> cases{
        {"setMuted(true)", [](auto& sender) { OutputMuteAdapter(sender).setMuted(true); },
         Type::Mute, 1.0f},
        {"setMuted(false)", [](auto& sender) { OutputMuteAdapter(sender).setMuted(false); },
         Type::Mute, 0.0f},
        {"setGain", [](auto& sender) { MasterGainAdapter(sender).setGain(0.5f); }, Type::MasterGain,
         0.5f},
        {"setAbsorption", [](auto& sender) { ReverbAcousticsAdapter(sender).setAbsorption(0.85f); },
         Type::Absorption, 0.85f},
        {"setHFDamping", [](auto& sender) { ReverbAcousticsAdapter(sender).setHFDamping(0.9f); },
         Type::HFDamping, 0.9f},
        {"setScattering", [](auto& sender) { ReverbAcousticsAdapter(sender).setScattering(0.25f); },
         Type::Scattering, 0.25f},
        {"setRT60", [](auto& sender) { ReverbAcousticsAdapter(sender).setRT60(0.3f); },
         Type::DecayTime, 0.3f},
        {"setWidth", [](auto& sender) { ReverbDimensionsAdapter(sender).setWidth(6.0f); },
         Type::RoomWidth, 6.0f},
        {"setHeight", [](auto& sender) { ReverbDimensionsAdapter(sender).setHeight(3.0f); },
         Type::RoomHeight, 3.0f},
        {"setDepth", [](auto& sender) { ReverbDimensionsAdapter(sender).setDepth(5.0f); },
         Type::RoomDepth, 5.0f},
    };
    for (const AdapterCase& c : cases) {
        // A new ring and sender for each row, so a command left by one row can't be taken for the
        // next row's. The clock is never ticked here: the command must come from the call itself.
        auto ring = std::make_unique<audio::AudioCommandQueue>();
        EngineSettingSender sender(*ring, std::make_unique<test::FakeClock>());
        c.call(sender);
        audio::AudioCommand command;
        ASSERT_TRUE(ring->tryPop(command)) << c.operation;
        EXPECT_EQ(command.type, c.type) << c.operation;
        EXPECT_EQ(command.value, c.value) << c.operation;
        EXPECT_EQ(command.target, 0u) << c.operation;
        EXPECT_EQ(command.clip, nullptr) << c.operation;
        EXPECT_EQ(command.frame, 0u) << c.operation;
        // The ring must be empty now, or the setter sent more than one command.
        EXPECT_FALSE(ring->tryPop(command)) << c.operation;
    }
}

// The host stopped calling the audio callback while the user kept editing:
// what the full ring refused reaches the engine on a later tick, each
// setting with its last value, and nothing the ring held is disturbed. The
// refusal wakes the sender's clock, which ticks only while something waits.
TEST(EngineCommandAdaptersTest, SettingsAFullRingRefusedArePushedAgainOnALaterTick) {
    auto ring = std::make_unique<audio::AudioCommandQueue>();
    auto clock = std::make_unique<test::FakeClock>();
    const auto ticks = clock->state();
    EngineSettingSender sender(*ring, std::move(clock));
    MasterGainAdapter gain(sender);
    ReverbDimensionsAdapter dimensions(sender);
    std::size_t accepted = 0;
    audio::AudioCommand command;
    EXPECT_FALSE(ticks->listenersNeedTicks());
    // Each gain carries its own index. If the ring took 4 commands, they would hold 0 to 3; the
    // fifth call, with 4, would leave one setting pending and end the loop with accepted at 5.
    while (sender.getNumPending() == 0) {
        gain.setGain(static_cast<float>(accepted));
        ++accepted;
    }
    --accepted; // the last one was refused and is kept
    // Width 7 replaces width 4, and gain -6 replaces the refused gain, so two settings wait, not
    // four.
    dimensions.setWidth(4.0f);
    dimensions.setWidth(7.0f);
    gain.setGain(-6.0f);
    EXPECT_EQ(sender.getNumPending(), 2u);
    // The first gain and the first width to be refused each wake the clock; the values that
    // replace them do not.
    EXPECT_EQ(ticks->wakes, 2) << "one wake per value kept";
    ticks->tick(); // still full
    EXPECT_EQ(sender.getNumPending(), 2u);
    EXPECT_TRUE(ticks->listenersNeedTicks());

    std::size_t count = 0;
    // The values must run from 0 upwards without a gap, which shows that neither the refusals nor
    // the tick on the full ring changed what it held.
    while (ring->tryPop(command)) {
        EXPECT_EQ(command.type, Type::MasterGain);
        EXPECT_EQ(command.value, static_cast<float>(count));
        ++count;
    }
    EXPECT_EQ(count, accepted);
    // The ring has room again, so this one tick empties the sender, which then needs no more
    // ticks.
    ticks->tick();
    EXPECT_EQ(sender.getNumPending(), 0u);
    EXPECT_FALSE(ticks->listenersNeedTicks());
    ASSERT_TRUE(ring->tryPop(command));
    EXPECT_EQ(command.type, Type::MasterGain);
    EXPECT_EQ(command.value, -6.0f);
    ASSERT_TRUE(ring->tryPop(command));
    EXPECT_EQ(command.type, Type::RoomWidth);
    EXPECT_EQ(command.value, 7.0f);
    EXPECT_FALSE(ring->tryPop(command));

    // Nothing kept: the next setting goes straight in.
    dimensions.setDepth(3.0f);
    ASSERT_TRUE(ring->tryPop(command));
    EXPECT_EQ(command.type, Type::RoomDepth);
}

} // namespace
} // namespace tk::qel
