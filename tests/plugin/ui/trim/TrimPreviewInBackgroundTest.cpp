// The trim overlay's preview over the longest sound the reader accepts, with
// the real background runners: opening the overlay and pressing play read the
// sound and cut the excerpt off the message thread (the decoder records the
// thread of every call), and what the player is handed once it arrives is,
// sample for sample, the excerpt the in-memory cut gives.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "core/engine/IClipRetirement.h"
#include "core/engine/IClipTrimmer.h"
#include "core/factory/IModelFactory.h"
#include "core/factory/ITrimFactory.h"
#include "core/import/ITrimDraft.h"
#include "core/import/ITrimPreview.h"
#include "core/import/SourceSampleCache.h"
#include "core/model/gesture/ISelectedGestureTracker.h"
#include "core/model/sound/AudioClip.h"
#include "core/platform/IAudioDecoder.h"
#include "core/values/IPresenter.h"
#include "core/values/Value.h"
#include "plugin/platform/threads/BackgroundWorkAdapter.h"
#include "support/Patience.h"
#include "support/engine/FakeSamplePlayer.h"
#include "support/platform/FakeClock.h"
#include "support/plugin/ProcessorWithRoom.h"
#include "support/views/FakeButton.h"

namespace tk::qel {
namespace {

// A mono sound of the longest length accepted at 48 kHz, whose every sample
// says where it is: sample i is (i mod 4096) / 4096 - 0.5, exact in float.
// Records the thread of every call.
class LongestSoundDecoder final : public core::IAudioDecoder {
public:
    struct Calls {
        std::mutex lock;
        std::vector<std::thread::id> threads;
    };

    explicit LongestSoundDecoder(std::shared_ptr<Calls> calls)
        : calls_(std::move(calls)) {}

    std::optional<core::AudioClip> decode(const std::string&) override {
        {
            const std::lock_guard<std::mutex> hold(calls_->lock);
            calls_->threads.push_back(std::this_thread::get_id());
        }
        const auto frames = static_cast<std::size_t>(core::maxSoundFramesAt(48000.0));
        std::vector<float> samples(frames);
        for (std::size_t i = 0; i < frames; ++i)
            samples[i] = static_cast<float>(i % 4096) / 4096.0f - 0.5f;
        return core::AudioClip({std::move(samples)}, 48000.0);
    }

private:
    std::shared_ptr<Calls> calls_;
};

class OneSoundTracker final : public core::ISelectedGestureTracker {
public:
    core::Gesture* getSelectedGesture() const override { return nullptr; }
    std::optional<std::string> getRoomUuid() const override { return std::nullopt; }
    std::string getSourcePath() const override { return "/room/samples/longest.wav"; }
    void addListener(Listener*) override {}
    void removeListener(Listener*) override {}
};

class KeptRetirement final : public core::IClipRetirement {
public:
    void retire(std::shared_ptr<const core::AudioClip> clip) override {
        kept.push_back(std::move(clip));
    }
    std::vector<std::shared_ptr<const core::AudioClip>> kept;
};

TEST(TrimPreviewInBackground, TheLongestSoundIsReadAndCutOffTheMessageThreadAndPlaysExactly) {
    auto calls = std::make_shared<LongestSoundDecoder::Calls>();
    core::SourceSampleCache samples(std::make_unique<LongestSoundDecoder>(calls),
                                    std::make_unique<BackgroundWorkAdapter>());
    OneSoundTracker tracker;
    auto draft = core::modelFactory().createTrimDraft();
    draft->setTrim(0.1f, 0.9f);
    draft->setFades(0.25f, 0.125f);
    test::FakeSamplePlayer player;
    KeptRetirement retirement;
    auto preview = core::trimFactory().createTrimPreview(
        samples, std::make_unique<BackgroundWorkAdapter>(), player, retirement, tracker, *draft);
    auto buttonView = std::make_unique<test::FakeButton>();
    auto button = buttonView->state();
    auto clockView = std::make_unique<test::FakeClock>();
    auto clock = clockView->state();
    auto visibleValue = std::make_unique<core::Value<bool>>(false);
    core::Value<bool>& visible = *visibleValue;
    auto presenter = core::trimFactory().createTrimPreviewPresenter(
        std::move(buttonView), std::move(clockView), std::move(visibleValue), player, *preview,
        *draft);
    const auto messageThread = std::this_thread::get_id();
    const auto readsHere = [&] {
        const std::lock_guard<std::mutex> hold(calls->lock);
        return std::count(calls->threads.begin(), calls->threads.end(), messageThread);
    };

    // The overlay opens and the user presses play at once.
    visible.set(true);
    button->click();
    EXPECT_EQ(readsHere(), 0) << "the sound is not read as the overlay opens or in the click";
    EXPECT_TRUE(player.calls.empty()) << "nor is the excerpt cut in it";
    EXPECT_EQ(preview->getDurationSecondsValue().get(), 0.0f);

    ASSERT_TRUE(test::runUntil(
        [&] {
            clock->tick();
            return player.calls.size() >= 2;
        },
        test::kBackgroundPatience));
    using Call = test::FakeSamplePlayer::Call;
    EXPECT_EQ(player.calls, (std::vector{Call::LoadSample, Call::Play}));
    {
        const std::lock_guard<std::mutex> hold(calls->lock);
        ASSERT_EQ(calls->threads.size(), 1u) << "read once, for the length and the play";
        EXPECT_NE(calls->threads[0], messageThread);
    }

    // The excerpt as the in-memory cut gives it, sample for sample.
    const std::shared_ptr<const core::AudioClip> source = samples.request(tracker.getSourcePath());
    ASSERT_NE(source, nullptr);
    const std::optional<core::AudioClip> expected =
        core::modelFactory().createClipTrimmer()->trim(*source, 0.1f, 0.9f, 0.25f, 0.125f);
    ASSERT_TRUE(expected.has_value());
    ASSERT_NE(player.sample, nullptr);
    const core::AudioClip& excerpt = *player.sample;
    ASSERT_EQ(excerpt.getNumSamples(), expected->getNumSamples());
    const auto& got = excerpt.getChannel(0);
    const auto& want = expected->getChannel(0);
    const std::size_t last = want.size() - 1;
    EXPECT_EQ(got.front(), 0.0f) << "faded in from silence";
    EXPECT_EQ(got.front(), want.front());
    EXPECT_EQ(got[1], want[1]);
    EXPECT_EQ(got[last], want[last]);
    EXPECT_EQ(got[last - 1], want[last - 1]);
    EXPECT_TRUE(got == want) << "every sample";
    EXPECT_FLOAT_EQ(preview->getDurationSecondsValue().get(),
                    static_cast<float>(expected->getDuration()));
    EXPECT_EQ(readsHere(), 0);
}

} // namespace
} // namespace tk::qel
