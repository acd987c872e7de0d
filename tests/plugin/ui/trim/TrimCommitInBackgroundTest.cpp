// The trim overlay's "Trim" over the longest sound the reader accepts, with
// the real background runner: the cut into the new dry file and its reading
// back run off the message thread (the trimmer and the decoder record the
// thread of every call) while the gesture shows as loading, and what the
// gesture holds once it ends is, value for value and sample for sample, what
// the commit on the message thread gives.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "core/engine/IClipTrimmer.h"
#include "core/factory/IModelFactory.h"
#include "core/factory/ITrimFactory.h"
#include "core/import/GestureLoadStates.h"
#include "core/import/IAudioTrimmer.h"
#include "core/import/ITrimCommitter.h"
#include "core/import/ITrimDraft.h"
#include "core/model/gesture/Gesture.h"
#include "core/model/gesture/ISelectedGestureTracker.h"
#include "core/model/sound/AudioClip.h"
#include "core/platform/IAudioDecoder.h"
#include "core/values/IPresenter.h"
#include "plugin/platform/threads/BackgroundWorkAdapter.h"
#include "support/Patience.h"
#include "support/core/PresenterTestRoom.h"
#include "support/plugin/ProcessorWithRoom.h"
#include "support/views/FakeButton.h"
#include "support/views/FakeLabel.h"
#include "support/views/FakeNotice.h"
#include "support/views/FakeShowable.h"
#include "support/views/FakeTrimNavigator.h"
#include "support/views/FakeTrimWaveform.h"

namespace tk::qel {
namespace {

// The files the doubles write and read: the threads of every call, and each
// written dry file's sound by path.
struct Disk {
    std::mutex lock;
    std::vector<std::thread::id> threads;
    std::map<std::string, core::AudioClip> written;

    void record() {
        const std::lock_guard<std::mutex> hold(lock);
        threads.push_back(std::this_thread::get_id());
    }
};

// A mono source of the longest length accepted at 48 kHz whose every sample
// says where it is: sample i is (i mod 4096) / 4096 - 0.5, exact in float.
core::AudioClip longestSource() {
    const auto frames = static_cast<std::size_t>(core::maxSoundFramesAt(48000.0));
    std::vector<float> samples(frames);
    for (std::size_t i = 0; i < frames; ++i)
        samples[i] = static_cast<float>(i % 4096) / 4096.0f - 0.5f;
    return core::AudioClip({std::move(samples)}, 48000.0);
}

// Cuts the longest source as the in-memory trimmer does and "writes" it.
class LongestSoundTrimmer final : public core::IAudioTrimmer {
public:
    explicit LongestSoundTrimmer(std::shared_ptr<Disk> disk)
        : disk_(std::move(disk)) {}

    bool trim(const std::string&, const std::string& targetPath, float trimStart, float trimEnd,
              float fadeIn, float fadeOut) override {
        disk_->record();
        std::optional<core::AudioClip> cut = core::modelFactory().createClipTrimmer()->trim(
            longestSource(), trimStart, trimEnd, fadeIn, fadeOut);
        if (!cut)
            return false;
        const std::lock_guard<std::mutex> hold(disk_->lock);
        disk_->written.insert_or_assign(targetPath, std::move(*cut));
        return true;
    }

private:
    std::shared_ptr<Disk> disk_;
};

// Reads back what the trimmer wrote (once: the file's sound moves out).
class WrittenSoundDecoder final : public core::IAudioDecoder {
public:
    explicit WrittenSoundDecoder(std::shared_ptr<Disk> disk)
        : disk_(std::move(disk)) {}

    std::optional<core::AudioClip> decode(const std::string& path) override {
        disk_->record();
        const std::lock_guard<std::mutex> hold(disk_->lock);
        const auto it = disk_->written.find(path);
        if (it == disk_->written.end())
            return std::nullopt;
        core::AudioClip clip = std::move(it->second);
        disk_->written.erase(it);
        return clip;
    }

private:
    std::shared_ptr<Disk> disk_;
};

TEST(TrimCommitInBackground, TheLongestSoundIsCutAndReadOffTheMessageThreadAndCommittedExactly) {
    test::PresenterTestRoom env;
    env.open();
    core::Gesture& gesture = env.add("Longest", 60);
    core::Gesture& twin = env.add("Twin", 61);
    env.giveSound(gesture, "longest.wav");
    env.giveSound(twin, "longest.wav");
    env.room.getSelectedGestureIndexValue().set(std::size_t{0});
    const auto disk = std::make_shared<Disk>();
    core::GestureLoadStates loadStates;
    BackgroundWorkAdapter runner;
    const core::ITrimFactory& factory = core::trimFactory();
    auto tracker = core::modelFactory().createSelectedGestureTracker(
        env.room.getGestureCollection(), env.room.getUuidValue(), env.appData());
    auto draft = core::modelFactory().createTrimDraft();
    auto buttonView = std::make_unique<test::FakeButton>();
    auto button = buttonView->state();
    auto noticeView = std::make_unique<test::FakeNotice>();
    auto notice = noticeView->state();
    test::FakeShowable overlay;
    auto presenter = factory.createTrimWaveformPresenter(
        std::make_unique<test::FakeTrimWaveform>(), std::make_unique<test::FakeTrimNavigator>(),
        std::move(buttonView), std::make_unique<test::FakeLabel>(),
        factory.createTrimCommitter(env.appData(), std::make_unique<LongestSoundTrimmer>(disk),
                                    std::make_unique<WrittenSoundDecoder>(disk), env.roomInUse,
                                    env.room, runner, loadStates),
        std::move(noticeView), overlay, *tracker, *draft, env.roomInUse, &loadStates);
    const std::shared_ptr<const core::AudioClip> oldClip = gesture.getAudioCache();
    const auto messageThread = std::this_thread::get_id();
    const auto callsHere = [&] {
        const std::lock_guard<std::mutex> hold(disk->lock);
        return std::count(disk->threads.begin(), disk->threads.end(), messageThread);
    };

    draft->setTrim(0.1f, 0.9f);
    draft->setFades(0.25f, 0.125f);
    button->click();
    EXPECT_EQ(callsHere(), 0) << "nothing is cut or read in the click";
    EXPECT_TRUE(loadStates.get(&gesture).has_value()) << "the card shows it loading";
    EXPECT_EQ(gesture.getAudioCache(), oldClip);

    ASSERT_TRUE(test::runUntil([&] { return gesture.getAudioCache() != oldClip; },
                               test::kBackgroundPatience));
    EXPECT_FALSE(loadStates.get(&gesture).has_value());
    EXPECT_TRUE(notice->notices.empty());
    {
        const std::lock_guard<std::mutex> hold(disk->lock);
        ASSERT_EQ(disk->threads.size(), 2u) << "one cut, one reading";
        EXPECT_EQ(std::count(disk->threads.begin(), disk->threads.end(), messageThread), 0);
    }

    // The same trim of the twin gesture, committed on the message thread.
    auto atOnce =
        factory.createTrimCommitter(env.appData(), std::make_unique<LongestSoundTrimmer>(disk),
                                    std::make_unique<WrittenSoundDecoder>(disk), env.roomInUse);
    ASSERT_TRUE(atOnce->commit(twin, env.uuid, env.samplePath("longest.wav"), *draft));
    const core::Segment& got = gesture.getSegment();
    const core::Segment& want = twin.getSegment();
    EXPECT_EQ(got.getTrimStartValue().get(), want.getTrimStartValue().get());
    EXPECT_EQ(got.getTrimEndValue().get(), want.getTrimEndValue().get());
    EXPECT_EQ(got.getFadeInValue().get(), want.getFadeInValue().get());
    EXPECT_EQ(got.getFadeOutValue().get(), want.getFadeOutValue().get());
    ASSERT_NE(gesture.getAudioCache(), nullptr);
    ASSERT_NE(twin.getAudioCache(), nullptr);
    const core::AudioClip& clip = *gesture.getAudioCache();
    const core::AudioClip& expected = *twin.getAudioCache();
    EXPECT_EQ(clip.getSampleRate(), expected.getSampleRate());
    ASSERT_EQ(clip.getNumSamples(), expected.getNumSamples());
    EXPECT_GT(clip.getNumSamples(), static_cast<std::size_t>(core::maxSoundFramesAt(48000.0) / 2));
    EXPECT_TRUE(clip.getChannel(0) == expected.getChannel(0)) << "every sample";
}

} // namespace
} // namespace tk::qel
