#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "core/factory/IModelFactory.h"
#include "core/factory/ITrimFactory.h"
#include "core/import/ITrimCommitter.h"
#include "core/import/ITrimDraft.h"
#include "core/model/AudioClip.h"
#include "core/model/Gesture.h"
#include "core/platform/IAudioDecoder.h"
#include "support/core/PresenterTestRoom.h"
#include "support/platform/FakeAppDataDirectory.h"
#include "support/platform/FakeAudioDecoder.h"
#include "support/platform/FakeAudioTrimmer.h"

namespace tk::qel::core {
namespace {

// Decodes like FakeAudioDecoder, except that every file written after
// `refuseNewFiles` is set does not decode (a writer that produced a broken
// file).
class BreakableDecoder : public IAudioDecoder {
public:
    struct State {
        std::set<std::string> known;
        bool refuseNewFiles = false;
    };
    explicit BreakableDecoder(std::shared_ptr<test::FakeFileSystem> files)
        : files_(std::move(files)) {
        for (const auto& [path, file] : files_->files)
            state_->known.insert(path);
    }
    std::shared_ptr<State> state() const { return state_; }
    std::optional<AudioClip> decode(const std::string& path) override {
        if (state_->refuseNewFiles && state_->known.count(path) == 0)
            return std::nullopt;
        return test::decodeFakeFile(*files_, path);
    }

private:
    std::shared_ptr<test::FakeFileSystem> files_;
    std::shared_ptr<State> state_ = std::make_shared<State>();
};

class TrimCommitterTest : public ::testing::Test {
protected:
    void SetUp() override {
        env.open();
        env.giveSound(gesture, "bell.wav", 1, 48000);
        oldDryName = env.dryNameOf(gesture);
        oldClip = gesture.getAudioCache();
        auto trimmer = std::make_unique<test::FakeAudioTrimmer>(env.files);
        trims = trimmer->state();
        auto decoder = std::make_unique<BreakableDecoder>(env.files);
        decoding = decoder->state();
        committer = trimFactory().createTrimCommitter(env.appData(), std::move(trimmer),
                                                      std::move(decoder), env.roomInUse);
    }

    bool commit() const {
        return committer->commit(gesture, env.uuid, env.samplePath("bell.wav"), *draft);
    }

    void expectSegment(float start, float end, float fadeIn, float fadeOut) const {
        const Segment& segment = gesture.getSegment();
        EXPECT_EQ(segment.getTrimStartValue().get(), start);
        EXPECT_EQ(segment.getTrimEndValue().get(), end);
        EXPECT_EQ(segment.getFadeInValue().get(), fadeIn);
        EXPECT_EQ(segment.getFadeOutValue().get(), fadeOut);
    }

    test::PresenterTestRoom env;
    Gesture& gesture = env.add("Bell", 60);
    std::string oldDryName;
    std::shared_ptr<const AudioClip> oldClip;
    std::shared_ptr<test::FakeAudioTrimmer::State> trims;
    std::shared_ptr<BreakableDecoder::State> decoding;
    std::unique_ptr<ITrimDraft> draft = modelFactory().createTrimDraft();
    std::unique_ptr<ITrimCommitter> committer;
};

TEST_F(TrimCommitterTest, ACommitWritesTheExcerptAsTheNewDryFileAndMakesItTheGesturesSound) {
    draft->setTrim(0.25f, 0.75f);
    draft->setFades(0.1f, 0.2f);
    const std::string newDryName =
        env.fileNames.makeDryFileName("bell.wav", 60, 0.25f, 0.75f, 0.1f, 0.2f);

    ASSERT_TRUE(commit());

    ASSERT_EQ(trims->calls.size(), 1u);
    const auto& call = trims->calls[0];
    EXPECT_EQ(call.sourcePath, env.samplePath("bell.wav"));
    EXPECT_EQ(call.targetPath, env.dryPath(newDryName));
    EXPECT_EQ(std::vector({call.trimStart, call.trimEnd, call.fadeIn, call.fadeOut}),
              std::vector({0.25f, 0.75f, 0.1f, 0.2f}));
    expectSegment(0.25f, 0.75f, 0.1f, 0.2f);
    EXPECT_EQ(env.dryNameOf(gesture), newDryName);
    ASSERT_NE(gesture.getAudioCache(), nullptr);
    EXPECT_EQ(gesture.getAudioCache()->getNumSamples(), 24000u);
    EXPECT_FLOAT_EQ(gesture.getAudioDurationValue().get(), 0.5f);
    EXPECT_TRUE(env.files->isFile(env.dryPath(newDryName)));
    // The room.json on disk still names the old one: the room saver deletes
    // it after the next write.
    EXPECT_TRUE(env.files->isFile(env.dryPath(oldDryName)));
    EXPECT_TRUE(env.files->isFile(env.samplePath("bell.wav")));
}

TEST_F(TrimCommitterTest,
       CommittingAnUnchangedDraftRewritesTheSameDryFileDeletesNothingAndReloadsTheClip) {
    ASSERT_TRUE(commit());

    EXPECT_EQ(env.dryNameOf(gesture), oldDryName);
    EXPECT_TRUE(env.files->isFile(env.dryPath(oldDryName)));
    ASSERT_NE(gesture.getAudioCache(), nullptr);
    EXPECT_NE(gesture.getAudioCache(), oldClip);
    expectSegment(0.0f, 1.0f, 0.0f, 0.0f);
}

TEST_F(TrimCommitterTest, AFailedCutChangesNeitherTheGestureNorTheFiles) {
    trims->failing = true;
    draft->setTrim(0.25f, 0.75f);
    const auto filesBefore = env.files->fileNames(env.folder("dry"));

    EXPECT_FALSE(commit());

    expectSegment(0.0f, 1.0f, 0.0f, 0.0f);
    EXPECT_EQ(gesture.getAudioCache(), oldClip);
    EXPECT_EQ(env.files->fileNames(env.folder("dry")), filesBefore);
}

TEST_F(TrimCommitterTest,
       ANewDryFileThatDoesNotDecodeIsRemovedAndLeavesTheGestureAndItsOldFileAsTheyWere) {
    decoding->refuseNewFiles = true;
    draft->setTrim(0.25f, 0.75f);
    const std::string newDryName =
        env.fileNames.makeDryFileName("bell.wav", 60, 0.25f, 0.75f, 0.0f, 0.0f);

    EXPECT_FALSE(commit());

    EXPECT_EQ(trims->calls.size(), 1u);
    EXPECT_FALSE(env.files->isFile(env.dryPath(newDryName)));
    EXPECT_TRUE(env.files->isFile(env.dryPath(oldDryName)));
    expectSegment(0.0f, 1.0f, 0.0f, 0.0f);
    EXPECT_EQ(gesture.getAudioCache(), oldClip);
}

TEST_F(TrimCommitterTest,
       AnUnchangedDraftWhoseRewrittenFileDoesNotDecodeKeepsTheFileTheGestureNames) {
    decoding->known.erase(env.dryPath(oldDryName));
    decoding->refuseNewFiles = true;

    EXPECT_FALSE(commit());

    EXPECT_TRUE(env.files->isFile(env.dryPath(oldDryName)));
    EXPECT_EQ(gesture.getAudioCache(), oldClip);
}

TEST_F(TrimCommitterTest, TheSegmentIsCompleteBeforeTheNewDryClipIsAnnounced) {
    struct Observer : Gesture::Listener {
        void audioCacheChanged() override {
            const Segment& s = gesture->getSegment();
            seen = {s.getTrimStartValue().get(), s.getTrimEndValue().get(),
                    s.getFadeInValue().get(), s.getFadeOutValue().get()};
        }
        void binauralCacheChanged() override {}
        Gesture* gesture = nullptr;
        std::vector<float> seen;
    } observer;
    observer.gesture = &gesture;
    gesture.addListener(&observer);
    draft->setTrim(0.5f, 1.0f);
    draft->setFades(0.0f, 0.3f);

    ASSERT_TRUE(commit());
    gesture.removeListener(&observer);

    EXPECT_EQ(observer.seen, std::vector({0.5f, 1.0f, 0.0f, 0.3f}));
}

} // namespace
} // namespace tk::qel::core
