// An offline export through the processor while the renders are slow or
// cannot come: the host's render thread must wait for renders that make
// progress, however long they take in all, and then every key sounds; when a
// render can never come, the export goes ahead and says so, to the host and
// in the status line, instead of passing the missing gesture off as silence.
//
// The render queue's worker is the seam: it holds each render back before it
// starts (as a machine whose processors are busy elsewhere does) or never
// runs it at all.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "core/model/gesture/Gesture.h"
#include "core/platform/IWorkerThread.h"
#include "plugin/PluginProcessor.h"
#include "plugin/RoomStorageQuery.h"
#include "plugin/platform/threads/WorkerThreadAdapter.h"
#include "support/Patience.h"
#include "support/core/Clips.h"
#include "support/dsp/Signals.h"
#include "support/plugin/MessageLoop.h"
#include "support/plugin/TestFolders.h"

namespace tk::qel {
namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

constexpr int kWaitBlock = 512;
constexpr const char* kRoom = "0b9f3c52-7d1e-4a8b-9c3d-5e6f7a8b9c0d";
const std::vector<int> kKeys{60, 62, 64};

// The product's worker, except that each job first waits `hold`.
class HeldBackWorker final : public core::IWorkerThread {
public:
    explicit HeldBackWorker(std::chrono::milliseconds hold)
        : hold_(hold) {}
    void run(std::function<void()> job) override {
        worker_.run([hold = hold_, job = std::move(job)] {
            std::this_thread::sleep_for(hold);
            job();
        });
    }
    bool isBusy() const override { return worker_.isBusy(); }
    void stop() override { worker_.stop(); }

private:
    std::chrono::milliseconds hold_;
    WorkerThreadAdapter worker_{"held-back render", 5000};
};

// A worker whose jobs never run: busy from run() until it is stopped.
class StuckWorker final : public core::IWorkerThread {
public:
    void run(std::function<void()>) override { busy_ = true; }
    bool isBusy() const override { return busy_; }
    void stop() override { busy_ = false; }

private:
    bool busy_ = false;
};

float peakBetween(const std::vector<float>& samples, std::size_t from, std::size_t to) {
    float result = 0.0f;
    for (std::size_t i = from; i < std::min(to, samples.size()); ++i)
        result = std::max(result, std::abs(samples[i]));
    return result;
}

struct Export {
    std::vector<float> left;
    double secondsBeforeFirstBlock = 0.0;
};

class OfflineRenderWait : public ::testing::Test {
protected:
    void make(std::unique_ptr<core::IWorkerThread> worker, std::chrono::milliseconds stallLimit) {
        processor = std::make_unique<PluginProcessor>(std::move(worker), stallLimit);
        processor->prepareToPlay(48000.0, kWaitBlock);
        processor->setNonRealtime(true);
    }

    // Gestures on kKeys with half a second of noise each, in a stored room
    // the host restores (without a room nothing is rendered) unless
    // `withRoom` is false.
    void addGestures(bool withRoom) {
        if (withRoom) {
            const juce::File folder = folders.root().getChildFile(kRoom);
            ASSERT_TRUE(folder.createDirectory());
            ASSERT_TRUE(folder.getChildFile("room.json")
                            .replaceWithText("{\"name\": \"Export\", \"gestures\": []}"));
            const std::string blob = kRoom;
            processor->setStateInformation(blob.data(), static_cast<int>(blob.size()));
            ASSERT_EQ(processor->room.getUuidValue().get(), std::optional<std::string>(kRoom));
        }
        for (std::size_t g = 0; g < kKeys.size(); ++g) {
            processor->room.addGesture("Noise " + std::to_string(g), kKeys[g]);
            core::Gesture& gesture = processor->room.getGesture(g);
            gesture.getSoundfileValue().set("noise" + std::to_string(g) + ".wav");
            gesture.setAudioCache(test::sharedClipOf(
                {dsp::test::seededNoise(24000, 40 + static_cast<unsigned>(g), 0.5f)}));
        }
    }

    // The host's offline export on its own thread: every key struck at its
    // second, kKeys.size() + 1 seconds in all; the message thread runs
    // meanwhile.
    Export exportOffline() {
        Export result;
        std::atomic<bool> done{false};
        std::thread host([&] {
            const auto began = Clock::now();
            const int seconds = static_cast<int>(kKeys.size()) + 1;
            const int blocks = seconds * 48000 / kWaitBlock;
            juce::AudioBuffer<float> buffer(2, kWaitBlock);
            for (int b = 0; b < blocks; ++b) {
                juce::MidiBuffer midi;
                for (std::size_t k = 0; k < kKeys.size(); ++k)
                    if (b == static_cast<int>(k) * 48000 / kWaitBlock)
                        midi.addEvent(juce::MidiMessage::noteOn(1, kKeys[k], 0.9f), 0);
                processor->processBlock(buffer, midi);
                if (b == 0)
                    result.secondsBeforeFirstBlock =
                        std::chrono::duration<double>(Clock::now() - began).count();
                result.left.insert(result.left.end(), buffer.getReadPointer(0),
                                   buffer.getReadPointer(0) + kWaitBlock);
            }
            done = true;
        });
        test::runMessagesUntil([&] { return done.load(); });
        host.join();
        test::runMessages(50);
        return result;
    }

    // The fault as the host's query and the status line's text show it. The
    // text reaches the status line through the message loop, which a busy
    // machine may take a while to run: it is waited for.
    void expectRenderFault(bool reported) const {
        const std::string text = reported ? std::string(PluginProcessor::kRenderFaultText) : "";
        test::runMessagesUntil([&] {
            return processor->hasRenderFault() == reported &&
                   ((processor->getRoomStorageFaults() & kRenderUnfinished) != 0u) == reported &&
                   processor->appState.getOutputFaultValue().get() == text;
        });
        EXPECT_EQ(processor->hasRenderFault(), reported);
        EXPECT_EQ((processor->getRoomStorageFaults() & kRenderUnfinished) != 0u, reported);
        EXPECT_EQ(processor->appState.getOutputFaultValue().get(),
                  reported ? std::string(PluginProcessor::kRenderFaultText) : std::string());
    }

    juce::ScopedJuceInitialiser_GUI juce;
    test::TestFolders folders;
    std::unique_ptr<PluginProcessor> processor;
};

// Three renders held back 8 s each take longer in all than the stall limit
// of 20 s, yet each one's end is progress: the export waits for
// all of them. The 12 s each render's own work has left before the limit are
// far beyond what a loaded machine takes for half a second of sound.
TEST_F(OfflineRenderWait, AnExportWaitsForRendersThatProgressHoweverLongAndThenEveryKeySounds) {
    constexpr auto kHold = 8s;
    constexpr auto kStallLimit = 20s;
    static_assert(kHold * 3 > kStallLimit);
    make(std::make_unique<HeldBackWorker>(kHold), kStallLimit);
    addGestures(true);

    const Export out = exportOffline();

    EXPECT_GE(out.secondsBeforeFirstBlock, std::chrono::duration<double>(kHold * 3).count())
        << "the export did not wait for the renders";
    for (std::size_t k = 0; k < kKeys.size(); ++k) {
        const std::size_t from = k * 48000;
        EXPECT_GT(peakBetween(out.left, from, from + 24000), 0.01f)
            << "key " << kKeys[k] << " is silent";
    }
    expectRenderFault(false);
}

// Renders that never progress: the export goes ahead after the stall limit
// and reports it, until the host prepares again.
TEST_F(OfflineRenderWait, AnExportWhoseRendersNeverProgressGoesAheadAfterTheStallLimitAndSaysSo) {
    make(std::make_unique<StuckWorker>(), 1000ms);
    addGestures(true);

    const Export out = exportOffline();

    EXPECT_GE(out.secondsBeforeFirstBlock, 0.9);
    expectRenderFault(true);

    processor->prepareToPlay(48000.0, kWaitBlock);
    expectRenderFault(false);
}

// Gestures whose renders can never come (nothing is queued or running, yet
// they have none): no waiting at all, and the fault is reported.
TEST_F(OfflineRenderWait, AnExportWhoseRendersCannotComeGoesAheadAtOnceAndSaysSo) {
    // A wait, had there been one, would last at least the stall limit; what
    // time there is below it is the processor's own start-up, which a loaded
    // machine stretches to many seconds.
    constexpr auto kStallLimit =
        std::chrono::duration_cast<std::chrono::milliseconds>(test::kBackgroundPatience);
    make(std::make_unique<HeldBackWorker>(0ms), kStallLimit);
    addGestures(false);
    test::runMessages(100);

    const Export out = exportOffline();

    EXPECT_LT(out.secondsBeforeFirstBlock, std::chrono::duration<double>(kStallLimit).count())
        << "the export waited for renders that could never come";
    expectRenderFault(true);
}

} // namespace
} // namespace tk::qel
