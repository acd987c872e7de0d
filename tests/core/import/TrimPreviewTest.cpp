/*
 * Follows a trim preview from a load request to the excerpt held by a sample player. A load reads
 * the selected source through a shared sample cache, cuts the draft's range with its fades on a
 * second runner, and then hands the clip to the player and the replaced one to the retirement.
 * Both runners are queues which the tests empty by hand, so the state between two steps can be
 * checked. The fakes record decoded paths, player calls and retired clips. Source path and draft
 * may change between steps, which is how outdated and failing loads are produced.
 */
#include <gtest/gtest.h>

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include "core/engine/IClipRetirement.h"
#include "core/engine/IClipTrimmer.h"
#include "core/engine/IConfirmedClipLoader.h"
#include "core/factory/IModelFactory.h"
#include "core/factory/ITrimFactory.h"
#include "core/import/ITrimDraft.h"
#include "core/import/ITrimPreview.h"
#include "core/import/SourceSampleCache.h"
#include "core/model/gesture/ISelectedGestureTracker.h"
#include "core/model/sound/AudioClip.h"
#include "support/core/Clips.h"
#include "support/dsp/Signals.h"
#include "support/engine/FakeSamplePlayer.h"
#include "support/platform/FakeAudioDecoder.h"
#include "support/platform/FakeFileSystem.h"
#include "support/platform/QueuedWork.h"

namespace tk::qel::core {
namespace {

// Only the source path matters to the preview.
class FixedPathTracker : public ISelectedGestureTracker {
public:
    // No listener is kept, so a test that assigns `path` sends no notification; the new selection
    // shows only when getSourcePath() is called.
    Gesture* getSelectedGesture() const override { return nullptr; }
    std::optional<std::string> getRoomUuid() const override { return std::nullopt; }
    std::string getSourcePath() const override { return path; }
    void addListener(Listener*) override {}
    void removeListener(Listener*) override {}
    std::string path;
};

// Records what was retired and what the player held at that moment.
class CheckingRetirement : public IClipRetirement {
public:
    explicit CheckingRetirement(const test::FakeSamplePlayer& player)
        : player_(player) {}
    void retire(std::shared_ptr<const AudioClip> clip) override {
        // Null is skipped, so `retired` counts real excerpts only.
        if (clip == nullptr)
            return;
        // The comparison must come before the move below, which leaves `clip` empty.
        stillLoadedWhenRetired.push_back(player_.sample == clip.get());
        retired.push_back(std::move(clip));
    }
    // Holding the clips keeps them alive, so a later excerpt can't get the address of a retired
    // one and the pointer comparisons in the tests stay meaningful.
    std::vector<std::shared_ptr<const AudioClip>> retired;
    std::vector<bool> stillLoadedWhenRetired;

private:
    const test::FakeSamplePlayer& player_;
};

// An engine player whose command ring is full while `refusing` is set.
class RefusingPlayer : public test::FakeSamplePlayer, public IConfirmedClipLoader {
public:
    // A refusal returns before the fake is touched: it leaves the loaded sample as it was and
    // records no call. build() passes this object as a plain FakeSamplePlayer, so the confirming
    // interface can be found only through the object itself.
    bool tryLoadSample(const AudioClip* clip) override {
        if (refusing)
            return false;
        loadSample(clip);
        return true;
    }
    bool tryLoadSendSample(const AudioClip* clip) override {
        if (refusing)
            return false;
        loadSendSample(clip);
        return true;
    }
    bool refusing = false;
};

// A ramp 0, 1, 2, ... so that an excerpt shows where it was cut.
AudioClip ramp(std::size_t frames, std::size_t channels = 1) {
    // All channels carry the same ramp, so a sample's value is its frame number whichever channel
    // is read.
    return test::clipOf(std::vector<std::vector<float>>(channels, dsp::test::ramp(frames)));
}

class TrimPreviewTest : public ::testing::Test {
protected:
    static constexpr const char* bellPath = "/room/samples/bell.wav";
    static constexpr const char* windPath = "/room/samples/wind.wav";

    void SetUp() override {
        // In these tests 48000 frames last one second, so a trim ratio of this sound is also its
        // length in seconds; the 9600 frames of the other one last 0.2 s.
        files->writeAudio(bellPath, ramp(48000));
        files->writeAudio(windPath, ramp(9600, 2));
        tracker.path = bellPath;
        build(player);
    }

    void build(test::FakeSamplePlayer& target) {
        auto runner = std::make_unique<test::QueuedWork>();
        // The pointer is taken before the runner is moved away. It is usable only while that
        // runner lives, so after a preview is destroyed `cuts` must not be used until build() has
        // run again.
        cuts = runner.get();
        preview = trimFactory().createTrimPreview(samples, std::move(runner), target, retirement,
                                                  tracker, *draft);
    }

    // Runs the readings and the cuts asked for, and those they ask for.
    void settle() {
        // A finished reading can queue a cut, so one pass over each queue decided in advance would
        // not do. Readings run first, which lets the cuts they ask for run in the same pass.
        while (reads->pending() + cuts->pending() > 0) {
            reads->runAll();
            cuts->runAll();
        }
    }

    // load(), and whatever it waits for.
    void loadNow() {
        preview->load();
        settle();
    }

    // Members are destroyed in reverse order of declaration. The preview is declared last and so
    // goes first, while the player, retirement, tracker, draft and cache it was given still exist.
    std::shared_ptr<test::FakeFileSystem> files = std::make_shared<test::FakeFileSystem>();
    test::FakeSamplePlayer player;
    CheckingRetirement retirement{player};
    FixedPathTracker tracker;
    std::unique_ptr<ITrimDraft> draft = modelFactory().createTrimDraft();
    std::unique_ptr<test::FakeAudioDecoder> decoder =
        std::make_unique<test::FakeAudioDecoder>(files);
    // The state and the raw runner pointer below are taken while `decoder` and `readRunner` still
    // own their objects. Both are moved into `samples` further down, so these declarations can't
    // be reordered.
    std::shared_ptr<test::FakeAudioDecoder::State> decoded = decoder->state();
    std::unique_ptr<test::QueuedWork> readRunner = std::make_unique<test::QueuedWork>();
    test::QueuedWork* reads = readRunner.get();
    // The editor's one reading of the selected sound.
    SourceSampleCache samples{std::move(decoder), std::move(readRunner)};
    test::QueuedWork* cuts = nullptr;
    std::unique_ptr<ITrimPreview> preview;
};

TEST_F(TrimPreviewTest, LoadPlaysTheDraftsExcerptWithItsFadesAndReportsItsLength) {
    // The reversed ends are ordered by the draft, which gives frames 12000 to 36000 of 48000, that
    // is 24000 frames or 0.5 s.
    draft->setTrim(0.75f, 0.25f);
    draft->setFades(0.5f, 0.0f);
    EXPECT_EQ(preview->getDurationSecondsValue().get(), 0.0f);

    loadNow();

    ASSERT_NE(player.sample, nullptr);
    const AudioClip& excerpt = *player.sample;
    ASSERT_EQ(excerpt.getNumSamples(), 24000u);
    // Frame 0 of the excerpt is frame 12000 of the sound, faded in from 0.
    EXPECT_EQ(excerpt.getChannel(0)[0], 0.0f);
    // A fade of 0.5 covers half the excerpt, 12000 frames, so the gain is 0.5 at frame 6000. With
    // no fade out, the last frame keeps its full value of 35999.
    EXPECT_FLOAT_EQ(excerpt.getChannel(0)[6000], (12000.0f + 6000.0f) * 0.5f);
    EXPECT_EQ(excerpt.getChannel(0)[23999], 35999.0f);
    EXPECT_FLOAT_EQ(preview->getDurationSecondsValue().get(), 0.5f);
    EXPECT_EQ(player.calls, std::vector{test::FakeSamplePlayer::Call::LoadSample});
    // There was no earlier excerpt to replace.
    EXPECT_TRUE(retirement.retired.empty());
}

// Neither the reading of the sound nor the cut of the excerpt happens in the
// call: each waits for its background runner, and the player is handed the
// excerpt when the cut's end comes back.
TEST_F(TrimPreviewTest, ALoadReadsAndCutsOnlyInTheBackground) {
    draft->setTrim(0.25f, 0.75f);
    // The two fades meet in the middle and leave no frame between them at a constant level.
    draft->setFades(0.5f, 0.5f);
    preview->load();
    EXPECT_TRUE(decoded->decodedPaths.empty());
    EXPECT_TRUE(player.calls.empty());
    EXPECT_TRUE(preview->isLoading());

    // The end of the reading queues the cut but does not run it, so the preview still counts as
    // loading.
    reads->runAll();
    EXPECT_EQ(decoded->decodedPaths, std::vector<std::string>{bellPath});
    EXPECT_TRUE(player.calls.empty()) << "the excerpt is not cut on the caller's thread";
    EXPECT_EQ(cuts->pending(), 1u);
    EXPECT_TRUE(preview->isLoading());

    cuts->runAll();
    EXPECT_FALSE(preview->isLoading());
    EXPECT_EQ(player.calls, std::vector{test::FakeSamplePlayer::Call::LoadSample});
    ASSERT_NE(player.sample, nullptr);
    const std::vector<float>& excerpt = player.sample->getChannel(0);
    ASSERT_EQ(excerpt.size(), 24000u);
    EXPECT_EQ(excerpt.front(), 0.0f) << "faded in";
    EXPECT_FLOAT_EQ(excerpt[6000], 18000.0f * 0.5f);
    // Sample for sample the cut made in memory on the caller's thread.
    const auto expected =
        modelFactory().createClipTrimmer()->trim(ramp(48000), 0.25f, 0.75f, 0.5f, 0.5f);
    ASSERT_TRUE(expected.has_value());
    EXPECT_EQ(excerpt.back(), expected->getChannel(0).back());
    EXPECT_EQ(excerpt, expected->getChannel(0));
    EXPECT_FLOAT_EQ(preview->getDurationSecondsValue().get(), 0.5f);

    // The sound held now, the next load only cuts.
    preview->load();
    EXPECT_EQ(reads->pending(), 0u);
    EXPECT_EQ(cuts->pending(), 1u);
    EXPECT_EQ(player.calls.size(), 1u);
}

TEST_F(TrimPreviewTest, ANewerLoadReplacesOneUnderWayAndOnlyItsExcerptReachesThePlayer) {
    loadNow();
    const AudioClip* first = player.sample;
    player.calls.clear();

    draft->setTrim(0.0f, 0.5f);
    preview->load();
    draft->setTrim(0.0f, 0.25f);
    preview->load();
    // The outdated cut stays queued and still runs; it is its result that is dropped. The player
    // therefore sees one call, with 0.25 * 48000 = 12000 frames.
    EXPECT_EQ(cuts->pending(), 2u);
    settle();

    EXPECT_EQ(player.calls, std::vector{test::FakeSamplePlayer::Call::LoadSample});
    EXPECT_EQ(player.sample->getNumSamples(), 12000u);
    // Only the excerpt the player had held is retired, not the one that never reached it.
    ASSERT_EQ(retirement.retired.size(), 1u);
    EXPECT_EQ(retirement.retired[0].get(), first);
    EXPECT_FLOAT_EQ(preview->getDurationSecondsValue().get(), 0.25f);

    // A load that comes to nothing also calls off the one under way.
    draft->setTrim(0.5f, 1.0f);
    preview->load();
    tracker.path = "";
    preview->load();
    EXPECT_FALSE(preview->isLoading());
    settle();
    // Had the cancelled cut arrived, the player would hold 24000 frames.
    EXPECT_EQ(player.sample->getNumSamples(), 12000u);
}

// The length shown before the first play comes with the sound: measuring
// waits for the background reading without asking again, and a source that
// fails or was replaced meanwhile leaves the duration as it was.
TEST_F(TrimPreviewTest, TheSelectedLengthIsShownWhenTheSoundHasBeenRead) {
    draft->setTrim(0.0f, 0.5f);
    preview->showSelectedLength();
    // True as soon as the request is made, although the length is still unknown, so a caller that
    // polls this does not ask a second time.
    EXPECT_TRUE(preview->hasMeasuredSelection()) << "nothing more to ask for";
    EXPECT_EQ(preview->getDurationSecondsValue().get(), 0.0f);
    EXPECT_TRUE(decoded->decodedPaths.empty());
    reads->runAll();
    EXPECT_FLOAT_EQ(preview->getDurationSecondsValue().get(), 0.5f);

    draft->setTrim(0.0f, 0.25f);
    // A changed trim makes the earlier measurement stale.
    EXPECT_FALSE(preview->hasMeasuredSelection());
    preview->showSelectedLength();
    EXPECT_FLOAT_EQ(preview->getDurationSecondsValue().get(), 0.25f) << "held: at once";
    EXPECT_EQ(reads->pending(), 0u);

    const struct {
        const char* name;
        const char* path;
        const char* selectedWhenRead;
    } cases[] = {
        {"the source does not decode", "/room/samples/gone.wav", "/room/samples/gone.wav"},
        {"another source was selected meanwhile", windPath, bellPath},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        tracker.path = c.path;
        preview->showSelectedLength();
        // The selection changes between the request and the end of the reading. In the second case
        // the sound that was read is no longer the selected one; its quarter would show as 0.05 s
        // if it were taken over.
        tracker.path = c.selectedWhenRead;
        settle();
        EXPECT_FLOAT_EQ(preview->getDurationSecondsValue().get(), 0.25f);
    }
}

TEST_F(TrimPreviewTest, DestroyingThePreviewWithACutUnderWayLoadsNothing) {
    preview->load();
    reads->runAll();
    ASSERT_EQ(cuts->pending(), 1u);
    preview.reset();
    using Call = test::FakeSamplePlayer::Call;
    // Nothing had been loaded yet, but the player is still stopped and given a null sample. The
    // cut that was waiting adds no call of its own.
    EXPECT_EQ(player.calls, (std::vector{Call::Stop, Call::LoadSample}));
    EXPECT_EQ(player.sample, nullptr);
}

TEST_F(TrimPreviewTest, TheNextLoadRetiresThePreviousExcerptOnlyAfterThePlayerHasTheNewOne) {
    loadNow();
    const AudioClip* first = player.sample;
    draft->setTrim(0.0f, 0.1f);

    loadNow();

    // The first load retired nothing, so the single entry comes from the second one. The false
    // flag shows that the player had already let go of the old excerpt when it was retired; in the
    // other order it could still be reading a clip that is about to be freed.
    ASSERT_EQ(retirement.retired.size(), 1u);
    EXPECT_EQ(retirement.retired[0].get(), first);
    EXPECT_EQ(retirement.stillLoadedWhenRetired, std::vector{false});
    EXPECT_NE(player.sample, first);
    EXPECT_FLOAT_EQ(preview->getDurationSecondsValue().get(), 0.1f);
}

TEST_F(TrimPreviewTest, TheSourceIsDecodedOncePerPathAndAgainWhenTheSelectedSourceChanges) {
    loadNow();
    loadNow();
    // The second load cuts a new excerpt from the samples already held, without decoding again.
    EXPECT_EQ(decoded->decodedPaths, std::vector<std::string>{bellPath});

    tracker.path = windPath;
    loadNow();

    EXPECT_EQ(decoded->decodedPaths, (std::vector<std::string>{bellPath, windPath}));
    EXPECT_EQ(player.sample->getNumChannels(), 2u);
    EXPECT_FLOAT_EQ(preview->getDurationSecondsValue().get(), 0.2f);
}

TEST_F(TrimPreviewTest, NothingChangesWithoutASourceAnUndecodableSourceOrAnEmptyExcerpt) {
    loadNow();
    const AudioClip* loaded = player.sample;
    // The count is compared as well as the pointer, because a stop or a reload of the same clip
    // would leave the pointer unchanged.
    const std::size_t calls = player.calls.size();

    struct Case {
        const char* name;
        std::string path;
        float trimStart;
        float trimEnd;
    };
    const std::vector<Case> cases{
        {"no selected source", "", 0.0f, 1.0f},
        {"source missing", "/room/samples/gone.wav", 0.0f, 1.0f},
        {"empty excerpt", bellPath, 0.5f, 0.5f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        tracker.path = c.path;
        // The trim is set for each case, so the empty range of the last one is the only reason for
        // its load to come to nothing.
        draft->setTrim(c.trimStart, c.trimEnd);
        loadNow();
        EXPECT_EQ(player.sample, loaded);
        EXPECT_EQ(player.calls.size(), calls);
        EXPECT_TRUE(retirement.retired.empty());
        EXPECT_FLOAT_EQ(preview->getDurationSecondsValue().get(), 1.0f);
    }

    // A source read again after another one failed plays again.
    tracker.path = bellPath;
    draft->setTrim(0.0f, 1.0f);
    loadNow();
    EXPECT_NE(player.sample, loaded);
    EXPECT_EQ(player.sample->getNumSamples(), 48000u);
}

TEST_F(TrimPreviewTest, ALoadTheEngineRefusesKeepsThePreviousExcerptLoadedAndAlive) {
    RefusingPlayer engine;
    // The preview built for the ordinary player is destroyed first; the one built next shares the
    // same cache, draft and retirement but drives `engine`.
    preview.reset();
    build(engine);
    loadNow();
    const AudioClip* first = engine.sample;
    ASSERT_NE(first, nullptr);

    engine.refusing = true;
    draft->setTrim(0.0f, 0.5f);
    // The cut itself succeeds and only the handover fails. The new excerpt is dropped, and the
    // duration stays at the 1 s of the clip still loaded instead of showing 0.5 s.
    loadNow();

    EXPECT_EQ(engine.sample, first);
    // Retiring the old excerpt here would let it be freed while the engine still plays from it.
    EXPECT_TRUE(retirement.retired.empty());
    EXPECT_FLOAT_EQ(preview->getDurationSecondsValue().get(), 1.0f);

    // The player must accept the null sample sent on destruction before the excerpt can be
    // retired. The preview is also reset here because `engine` is a local and would otherwise be
    // gone before the fixture destroys the preview.
    engine.refusing = false;
    preview.reset();
    ASSERT_EQ(retirement.retired.size(), 1u);
    EXPECT_EQ(retirement.retired[0].get(), first);
}

TEST_F(TrimPreviewTest, DestroyingThePreviewStopsAndEmptiesThePlayerAndRetiresTheExcerpt) {
    loadNow();
    const AudioClip* loaded = player.sample;
    // Clears the call made by the load, so that what remains comes from the destruction alone.
    player.calls.clear();

    preview.reset();

    using Call = test::FakeSamplePlayer::Call;
    // Stopping comes first, then the null sample takes the excerpt away from the player, and so it
    // can be retired.
    EXPECT_EQ(player.calls, (std::vector{Call::Stop, Call::LoadSample}));
    EXPECT_EQ(player.sample, nullptr);
    ASSERT_EQ(retirement.retired.size(), 1u);
    EXPECT_EQ(retirement.retired[0].get(), loaded);
}

} // namespace
} // namespace tk::qel::core
