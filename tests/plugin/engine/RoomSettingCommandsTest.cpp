#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <type_traits>

#include "audio/AudioCommand.h"
#include "audio/CommandRouting.h"
#include "core/model/room/RoomSettings.h"
#include "plugin/PluginProcessor.h"
#include "support/plugin/TestFolders.h"

namespace tk::qel {
namespace {

using Type = audio::AudioCommand::Type;

struct JuceScope {
    juce::ScopedJuceInitialiser_GUI gui;
};

// The room's settings as a plug-in instance passes them to the engine,
// walked from the declarations: each setting declared to reach the engine
// must send a command of its own, and every command of the reverb and the
// master gain must be sent by a declared setting. So a setting bound to the
// engine but left out of kRoomSettings (heard, never saved), a synchronizer
// never built, or an adapter sending another setting's type, fails here.
class RoomSettingCommandsTest : public ::testing::Test {
protected:
    // The room and output settings the ring took since the last call, by
    // type; the players' commands are not looked at.
    std::map<Type, float> takeSettings() {
        std::map<Type, float> taken;
        audio::AudioCommand command;
        while (ring.tryPop(command))
            if (audio::getTarget(command.type) != audio::CommandTarget::Player)
                taken[command.type] = command.value;
        return taken;
    }

    JuceScope scope;
    test::TestFolders folders;
    // Never prepared: no block runs, so the test is the ring's one reader.
    std::unique_ptr<PluginProcessor> processor = std::make_unique<PluginProcessor>();
    audio::AudioCommandQueue& ring = processor->mixer.getEngine().getCommandQueue();
};

TEST_F(RoomSettingCommandsTest, EachEngineSettingSendsACommandOfItsOwnAndEveryCommandHasOne) {
    // What the engine last heard of each type: the synchronizers push every
    // value when they are built.
    std::map<Type, float> heard = takeSettings();
    std::map<Type, std::string> sentBy;
    core::forEachSetting(core::kRoomSettings, [&](const auto& setting) {
        if (!setting.use.engine)
            return;
        using Value = typename std::decay_t<decltype(setting)>::Value;
        if constexpr (!std::is_same_v<Value, float>) {
            ADD_FAILURE() << setting.key << ": no value of its own for this kind of setting";
        } else {
            auto& value = setting.valueOf(processor->room);
            // Inside the range, and another value than the one it holds.
            float own = setting.range.low + 0.375f * (setting.range.high - setting.range.low);
            if (own == value.get())
                own = setting.range.low + 0.625f * (setting.range.high - setting.range.low);
            value.set(own);
            std::set<Type> changed;
            for (const auto& [type, sent] : takeSettings()) {
                const auto before = heard.find(type);
                if (before == heard.end() || before->second != sent)
                    changed.insert(type);
                heard[type] = sent;
            }
            ASSERT_EQ(changed.size(), 1u)
                << setting.key << " changes " << changed.size() << " engine settings, not one";
            const Type type = *changed.begin();
            const auto [owner, first] = sentBy.emplace(type, setting.key);
            EXPECT_TRUE(first) << setting.key << " sends the command of " << owner->second;
        }
    });
    for (std::uint32_t type = 0; type < audio::kReverbTypeCount; ++type)
        EXPECT_TRUE(sentBy.contains(static_cast<Type>(type)))
            << "reverb command " << type << " is sent by no setting of kRoomSettings";
    EXPECT_TRUE(sentBy.contains(Type::MasterGain))
        << "the master gain is sent by no setting of kRoomSettings";
    for (const auto& [type, key] : sentBy)
        EXPECT_TRUE(audio::isReverbCommand(type) || audio::isMasterGainCommand(type))
            << key << " sends a command that reaches neither the reverb nor the output gain";
}

} // namespace
} // namespace tk::qel
