#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

#include "audio/AudioCommand.h"
#include "audio/CommandRings.h"
#include "plugin/engine/MasterGainAdapter.h"
#include "plugin/engine/OutputMuteAdapter.h"
#include "plugin/engine/ReverbAcousticsAdapter.h"
#include "plugin/engine/ReverbDimensionsAdapter.h"

namespace tk::qel {
namespace {

using Type = audio::AudioCommand::Type;

struct AdapterCase {
    const char* operation;
    std::function<void(audio::AudioCommandQueue&)> call;
    Type type;
    float value;
};

TEST(EngineCommandAdaptersTest, EachSettingBecomesOneImmediateCommandWithoutTargetOrClip) {
    const std::vector<AdapterCase> cases{
        {"setMuted(true)", [](auto& ring) { OutputMuteAdapter(ring).setMuted(true); }, Type::Mute,
         1.0f},
        {"setMuted(false)", [](auto& ring) { OutputMuteAdapter(ring).setMuted(false); }, Type::Mute,
         0.0f},
        {"setGain", [](auto& ring) { MasterGainAdapter(ring).setGain(0.5f); }, Type::MasterGain,
         0.5f},
        {"setAbsorption", [](auto& ring) { ReverbAcousticsAdapter(ring).setAbsorption(0.85f); },
         Type::Absorption, 0.85f},
        {"setHFDamping", [](auto& ring) { ReverbAcousticsAdapter(ring).setHFDamping(0.9f); },
         Type::HFDamping, 0.9f},
        {"setScattering", [](auto& ring) { ReverbAcousticsAdapter(ring).setScattering(0.25f); },
         Type::Scattering, 0.25f},
        {"setRT60", [](auto& ring) { ReverbAcousticsAdapter(ring).setRT60(0.3f); }, Type::DecayTime,
         0.3f},
        {"setWidth", [](auto& ring) { ReverbDimensionsAdapter(ring).setWidth(6.0f); },
         Type::RoomWidth, 6.0f},
        {"setHeight", [](auto& ring) { ReverbDimensionsAdapter(ring).setHeight(3.0f); },
         Type::RoomHeight, 3.0f},
        {"setDepth", [](auto& ring) { ReverbDimensionsAdapter(ring).setDepth(5.0f); },
         Type::RoomDepth, 5.0f},
    };
    for (const AdapterCase& c : cases) {
        auto ring = std::make_unique<audio::AudioCommandQueue>();
        c.call(*ring);
        audio::AudioCommand command;
        ASSERT_TRUE(ring->tryPop(command)) << c.operation;
        EXPECT_EQ(command.type, c.type) << c.operation;
        EXPECT_EQ(command.value, c.value) << c.operation;
        EXPECT_EQ(command.target, 0u) << c.operation;
        EXPECT_EQ(command.clip, nullptr) << c.operation;
        EXPECT_EQ(command.frame, 0u) << c.operation;
        EXPECT_FALSE(ring->tryPop(command)) << c.operation;
    }
}

TEST(EngineCommandAdaptersTest, AFullRingDropsTheSettingWithoutDisturbingWhatItHolds) {
    auto ring = std::make_unique<audio::AudioCommandQueue>();
    MasterGainAdapter gain(*ring);
    for (std::size_t i = 0; i < audio::AudioCommandQueue::kCapacity; ++i)
        gain.setGain(static_cast<float>(i));
    OutputMuteAdapter(*ring).setMuted(true);
    audio::AudioCommand command;
    std::size_t count = 0;
    while (ring->tryPop(command)) {
        EXPECT_EQ(command.type, Type::MasterGain);
        EXPECT_EQ(command.value, static_cast<float>(count));
        ++count;
    }
    EXPECT_EQ(count, audio::AudioCommandQueue::kCapacity);
}

} // namespace
} // namespace tk::qel
