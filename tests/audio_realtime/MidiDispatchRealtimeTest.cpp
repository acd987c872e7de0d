// The MIDI path of the host's process call under the real-time guard.
#include <gtest/gtest.h>

#include <memory>

#include "audio/AudioCommand.h"
#include "audio/MixerEngine.h"
#include "core/engine/IKeyedSamplePlayers.h"
#include "core/engine/MidiNoteDispatcher.h"
#include "dsp/base/Factory.h"
#include "support/RealtimeGuard.h"

namespace tk::qel {
namespace {

// The engine's players by key, as the player mixer gives them to the
// dispatcher.
class EngineKeys : public core::IKeyedSamplePlayers {
public:
    explicit EngineKeys(audio::MixerEngine& engine)
        : engine_(engine) {}
    core::ISamplePlayer& playerForKey(int key) override {
        return engine_.getPlayer(static_cast<std::size_t>(key));
    }

private:
    audio::MixerEngine& engine_;
};

TEST(MidiDispatchRealtimeTest, DispatchingNotesNeitherAllocatesNorLocks) {
    dsp::Factory factory;
    auto engine = std::make_unique<audio::MixerEngine>(factory);
    engine->prepare(44100.0f, 512, factory);
    EngineKeys keys(*engine);
    core::MidiNoteDispatcher dispatcher(keys, engine->getHostFrameConverter());
    bool clean = false;
    {
        test::RealtimeGuard guard;
        dispatcher.noteOn(60, 441, 512);
        dispatcher.noteOff(60, 511, 512);
        dispatcher.noteOn(128, 0, 512);
        dispatcher.noteOn(61, 4096, 512);
        clean = guard.clean();
    }
    EXPECT_TRUE(clean);
    audio::AudioCommand command;
    int count = 0;
    while (engine->getCommandRings().audioThread.tryPop(command))
        ++count;
    EXPECT_EQ(count, 3);
}

} // namespace
} // namespace tk::qel
