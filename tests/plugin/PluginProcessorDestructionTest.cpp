// A host destroying instances while their background threads are kept from
// running, as busy real-time threads on every core do: each processor waits
// for its sound runner and its render worker to end, however long they are
// held, and the process survives. A gate the test opens holds the thread
// past a second, longer than JUCE's thread pool gave its thread before it
// killed it and aborted the host.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <utility>

#include <juce_audio_basics/juce_audio_basics.h>
#include <juce_events/juce_events.h>

#include "core/platform/IWorkerThread.h"
#include "plugin/PluginProcessor.h"
#include "plugin/platform/threads/WorkerThreadAdapter.h"
#include "support/platform/Gate.h"
#include "support/plugin/MessageLoop.h"
#include "support/plugin/PreparedRoom.h"
#include "support/plugin/ProcessorWithRoom.h"
#include "support/plugin/TestFolders.h"

namespace tk::qel {
namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

constexpr auto kHeldFor = 1100ms;
constexpr int kDestructions = 21;

// The product's render worker, except that each render first waits at the
// test's gate.
class GatedRenderWorker final : public core::IWorkerThread {
public:
    explicit GatedRenderWorker(test::Gate& gate)
        : gate_(gate) {}
    void run(std::function<void()> job) override {
        worker_.run([this, job = std::move(job)] {
            gate_.pass();
            job();
        });
    }
    bool isBusy() const override { return worker_.isBusy(); }
    void stop() override { worker_.stop(); }

private:
    test::Gate& gate_;
    WorkerThreadAdapter worker_{"QEL binaural", 5000};
};

// Where the thread is held when its owner goes.
enum class Held {
    inSoundLoad,        // the sound runner, inside a job's work
    afterSoundLoad,     // the sound runner, after a job's work, letting go of it
    beforeRenderStarts, // the render worker, with a render under way
};

const char* describe(Held held) {
    switch (held) {
    case Held::inSoundLoad:
        return "sound runner held in its work";
    case Held::afterSoundLoad:
        return "sound runner held after its work";
    case Held::beforeRenderStarts:
        return "render worker held";
    }
    return "";
}

class PluginProcessorDestruction : public ::testing::Test {
protected:
    // A processor as a host has it: prepared, its room restored (so that the
    // room's sounds are read and its render starts), some blocks played.
    std::unique_ptr<PluginProcessor> hostedProcessor(test::Gate& renderGate) {
        test::PreparedRoom room(folders.root(), 1);
        EXPECT_TRUE(room.ok);
        auto processor =
            std::make_unique<PluginProcessor>(std::make_unique<GatedRenderWorker>(renderGate), 60s);
        processor->prepareToPlay(48000.0, 512);
        processor->setStateInformation(room.uuid.data(), static_cast<int>(room.uuid.size()));
        juce::AudioBuffer<float> buffer(2, 512);
        juce::MidiBuffer midi;
        for (int block = 0; block < 8; ++block)
            processor->processBlock(buffer, midi);
        return processor;
    }

    juce::ScopedJuceInitialiser_GUI gui;
    test::TestFolders folders;
};

TEST_F(PluginProcessorDestruction, WaitsForItsThreadsHoweverLongTheyAreHeld) {
    for (int round = 0; round < kDestructions; ++round) {
        const auto held = static_cast<Held>(round % 3);
        SCOPED_TRACE(std::string(describe(held)) + ", round " + std::to_string(round));
        test::Gate renderGate;
        test::Gate soundGate;
        std::atomic<bool> soundWorkEnded{false};
        // The destruction finishes what is in flight, its `done` included,
        // once; none runs again afterwards.
        int dones = 0;
        const auto done = [&dones] { ++dones; };
        auto processor = hostedProcessor(renderGate);
        if (held == Held::beforeRenderStarts) {
            // The room's sound is read and its render queued through the
            // message loop.
            ASSERT_TRUE(test::runUntil([&] { return renderGate.hasArrivals(); }));
        } else {
            renderGate.open();
            if (held == Held::inSoundLoad)
                processor->soundLoads().post(
                    [&] {
                        soundGate.pass();
                        soundWorkEnded = true;
                    },
                    done);
            else
                processor->soundLoads().post([token = soundGate.passedOnRelease(),
                                              &soundWorkEnded] { soundWorkEnded = true; },
                                             done);
            soundGate.awaitArrival();
        }
        processor->releaseResources();
        test::Gate& gate = held == Held::beforeRenderStarts ? renderGate : soundGate;
        gate.openAfter(kHeldFor);

        const auto began = Clock::now();
        processor.reset();

        EXPECT_GE(Clock::now() - began, kHeldFor - 100ms) << "it waited for the held thread";
        EXPECT_TRUE(gate.isOpen());
        if (held != Held::beforeRenderStarts) {
            EXPECT_TRUE(soundWorkEnded);
        }
        test::runMessages(20);
        EXPECT_EQ(dones, held == Held::beforeRenderStarts ? 0 : 1);
    }
}

} // namespace
} // namespace tk::qel
