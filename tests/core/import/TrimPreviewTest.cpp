#include <gtest/gtest.h>

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include "core/engine/IClipRetirement.h"
#include "core/engine/IConfirmedClipLoader.h"
#include "core/factory/IModelFactory.h"
#include "core/factory/ITrimFactory.h"
#include "core/import/ITrimDraft.h"
#include "core/import/ITrimPreview.h"
#include "core/model/AudioClip.h"
#include "core/model/ISelectedGestureTracker.h"
#include "support/core/Clips.h"
#include "support/dsp/Signals.h"
#include "support/engine/FakeSamplePlayer.h"
#include "support/platform/FakeAudioDecoder.h"
#include "support/platform/FakeFileSystem.h"

namespace tk::qel::core {
namespace {

// Only the source path matters to the preview.
class FixedPathTracker : public ISelectedGestureTracker {
public:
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
        if (clip == nullptr)
            return;
        stillLoadedWhenRetired.push_back(player_.sample == clip.get());
        retired.push_back(std::move(clip));
    }
    std::vector<std::shared_ptr<const AudioClip>> retired;
    std::vector<bool> stillLoadedWhenRetired;

private:
    const test::FakeSamplePlayer& player_;
};

// An engine player whose command ring is full while `refusing` is set.
class RefusingPlayer : public test::FakeSamplePlayer, public IConfirmedClipLoader {
public:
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
    return test::clipOf(std::vector<std::vector<float>>(channels, dsp::test::ramp(frames)));
}

class TrimPreviewTest : public ::testing::Test {
protected:
    static constexpr const char* bellPath = "/room/samples/bell.wav";
    static constexpr const char* windPath = "/room/samples/wind.wav";

    void SetUp() override {
        files->writeAudio(bellPath, ramp(48000));
        files->writeAudio(windPath, ramp(9600, 2));
        tracker.path = bellPath;
        build(player);
    }

    void build(test::FakeSamplePlayer& target) {
        auto decoder = std::make_unique<test::FakeAudioDecoder>(files);
        decoded = decoder->state();
        preview = trimFactory().createTrimPreview(std::move(decoder), target, retirement, tracker,
                                                  *draft);
    }

    std::shared_ptr<test::FakeFileSystem> files = std::make_shared<test::FakeFileSystem>();
    test::FakeSamplePlayer player;
    CheckingRetirement retirement{player};
    FixedPathTracker tracker;
    std::unique_ptr<ITrimDraft> draft = modelFactory().createTrimDraft();
    std::shared_ptr<test::FakeAudioDecoder::State> decoded;
    std::unique_ptr<ITrimPreview> preview;
};

TEST_F(TrimPreviewTest, LoadPlaysTheDraftsExcerptWithItsFadesAndReportsItsLength) {
    draft->setTrim(0.75f, 0.25f);
    draft->setFades(0.5f, 0.0f);
    EXPECT_EQ(preview->getDurationSecondsValue().get(), 0.0f);

    preview->load();

    ASSERT_NE(player.sample, nullptr);
    const AudioClip& excerpt = *player.sample;
    ASSERT_EQ(excerpt.getNumSamples(), 24000u);
    // Frame 0 of the excerpt is frame 12000 of the sound, faded in from 0.
    EXPECT_EQ(excerpt.getChannel(0)[0], 0.0f);
    EXPECT_FLOAT_EQ(excerpt.getChannel(0)[6000], (12000.0f + 6000.0f) * 0.5f);
    EXPECT_EQ(excerpt.getChannel(0)[23999], 35999.0f);
    EXPECT_FLOAT_EQ(preview->getDurationSecondsValue().get(), 0.5f);
    EXPECT_EQ(player.calls, std::vector{test::FakeSamplePlayer::Call::LoadSample});
    EXPECT_TRUE(retirement.retired.empty());
}

TEST_F(TrimPreviewTest, TheNextLoadRetiresThePreviousExcerptOnlyAfterThePlayerHasTheNewOne) {
    preview->load();
    const AudioClip* first = player.sample;
    draft->setTrim(0.0f, 0.1f);

    preview->load();

    ASSERT_EQ(retirement.retired.size(), 1u);
    EXPECT_EQ(retirement.retired[0].get(), first);
    EXPECT_EQ(retirement.stillLoadedWhenRetired, std::vector{false});
    EXPECT_NE(player.sample, first);
    EXPECT_FLOAT_EQ(preview->getDurationSecondsValue().get(), 0.1f);
}

TEST_F(TrimPreviewTest, TheSourceIsDecodedOncePerPathAndAgainWhenTheSelectedSourceChanges) {
    preview->load();
    preview->load();
    EXPECT_EQ(decoded->decodedPaths, std::vector<std::string>{bellPath});

    tracker.path = windPath;
    preview->load();

    EXPECT_EQ(decoded->decodedPaths, (std::vector<std::string>{bellPath, windPath}));
    EXPECT_EQ(player.sample->getNumChannels(), 2u);
    EXPECT_FLOAT_EQ(preview->getDurationSecondsValue().get(), 0.2f);
}

TEST_F(TrimPreviewTest, NothingChangesWithoutASourceAnUndecodableSourceOrAnEmptyExcerpt) {
    preview->load();
    const AudioClip* loaded = player.sample;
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
        draft->setTrim(c.trimStart, c.trimEnd);
        preview->load();
        EXPECT_EQ(player.sample, loaded);
        EXPECT_EQ(player.calls.size(), calls);
        EXPECT_TRUE(retirement.retired.empty());
        EXPECT_FLOAT_EQ(preview->getDurationSecondsValue().get(), 1.0f);
    }

    // The cached source survives a failed decode of another path.
    tracker.path = bellPath;
    draft->setTrim(0.0f, 1.0f);
    const std::size_t decodes = decoded->decodedPaths.size();
    preview->load();
    EXPECT_EQ(decoded->decodedPaths.size(), decodes);
}

TEST_F(TrimPreviewTest, ALoadTheEngineRefusesKeepsThePreviousExcerptLoadedAndAlive) {
    RefusingPlayer engine;
    preview.reset();
    build(engine);
    preview->load();
    const AudioClip* first = engine.sample;
    ASSERT_NE(first, nullptr);

    engine.refusing = true;
    draft->setTrim(0.0f, 0.5f);
    preview->load();

    EXPECT_EQ(engine.sample, first);
    EXPECT_TRUE(retirement.retired.empty());
    EXPECT_FLOAT_EQ(preview->getDurationSecondsValue().get(), 1.0f);

    engine.refusing = false;
    preview.reset();
    ASSERT_EQ(retirement.retired.size(), 1u);
    EXPECT_EQ(retirement.retired[0].get(), first);
}

TEST_F(TrimPreviewTest, DestroyingThePreviewStopsAndEmptiesThePlayerAndRetiresTheExcerpt) {
    preview->load();
    const AudioClip* loaded = player.sample;
    player.calls.clear();

    preview.reset();

    using Call = test::FakeSamplePlayer::Call;
    EXPECT_EQ(player.calls, (std::vector{Call::Stop, Call::LoadSample}));
    EXPECT_EQ(player.sample, nullptr);
    ASSERT_EQ(retirement.retired.size(), 1u);
    EXPECT_EQ(retirement.retired[0].get(), loaded);
}

} // namespace
} // namespace tk::qel::core
