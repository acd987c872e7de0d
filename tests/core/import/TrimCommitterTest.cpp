/*
 * Exercises the commit of a trim draft: the excerpt is cut from the sample into a new dry file,
 * read back, and then given to the gesture together with its segment. The name of a dry file holds
 * key, trim and fades, so a changed draft gives a new file and an unchanged one rewrites the old.
 * The first fixture commits inside the call; the second queues the cut and the reading on a
 * runner, which lets tests change the room, stop the runner or start another commit in between.
 * Both steer their fakes through shared states.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <ostream>
#include <set>
#include <string>
#include <vector>

#include "core/factory/IModelFactory.h"
#include "core/factory/IStorageFactory.h"
#include "core/factory/ITrimFactory.h"
#include "core/import/GestureLoadStates.h"
#include "core/import/ITrimCommitter.h"
#include "core/import/ITrimDraft.h"
#include "core/model/gesture/Gesture.h"
#include "core/model/sound/AudioClip.h"
#include "core/platform/IAudioDecoder.h"
#include "core/platform/IBackgroundWork.h"
#include "core/platform/WorkStopScope.h"
#include "core/storage/IRoomSaver.h"
#include "support/core/PresenterTestRoom.h"
#include "support/platform/FakeAppDataDirectory.h"
#include "support/platform/FakeAudioDecoder.h"
#include "support/platform/FakeAudioTrimmer.h"
#include "support/platform/QueuedWork.h"

namespace tk::qel::core {
namespace {

// Decodes like FakeAudioDecoder, except that every file written after
// `refuseNewFiles` is set does not decode (a writer that produced a broken
// file).
class BreakableDecoder : public IAudioDecoder {
public:
    // Shared with the test, which keeps it after the decoder has moved into the committer.
    struct State {
        std::set<std::string> known;
        bool refuseNewFiles = false;
    };
    explicit BreakableDecoder(std::shared_ptr<test::FakeFileSystem> files)
        : files_(std::move(files)) {
        // Files present at construction count as old, so the decoder has to be made after the
        // gesture was given its sound.
        for (const auto& [path, file] : files_->files)
            state_->known.insert(path);
    }
    std::shared_ptr<State> state() const { return state_; }
    std::optional<AudioClip> decode(const std::string& path) override {
        // The path alone decides, so an old file that is rewritten still decodes unless its path
        // is taken out of `known`.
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
        // One channel of 48000 frames, a second at 48 kHz: a trim from 0.25 to 0.75 leaves 24000
        // frames and 0.5 s.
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

    // Compares the floats exactly, because a commit stores the draft's values and does not compute
    // new ones.
    void expectSegment(float start, float end, float fadeIn, float fadeOut) const {
        const Segment& segment = gesture.getSegment();
        EXPECT_EQ(segment.getTrimStartValue().get(), start);
        EXPECT_EQ(segment.getTrimEndValue().get(), end);
        EXPECT_EQ(segment.getFadeInValue().get(), fadeIn);
        EXPECT_EQ(segment.getFadeOutValue().get(), fadeOut);
    }

    test::PresenterTestRoom env;
    // Refers to the gesture the room owns, so it must not be used once a test has removed that
    // gesture, and it has to stay declared below env.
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
    // The pointers differ although the excerpt is the same: the clip was read from the rewritten
    // file.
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

    // The cut did run, so it is the reading that failed, and there is a new file to remove.
    EXPECT_EQ(trims->calls.size(), 1u);
    EXPECT_FALSE(env.files->isFile(env.dryPath(newDryName)));
    EXPECT_TRUE(env.files->isFile(env.dryPath(oldDryName)));
    expectSegment(0.0f, 1.0f, 0.0f, 0.0f);
    EXPECT_EQ(gesture.getAudioCache(), oldClip);
}

TEST_F(TrimCommitterTest,
       AnUnchangedDraftWhoseRewrittenFileDoesNotDecodeKeepsTheFileTheGestureNames) {
    // The commit writes under the name the gesture already has, which the decoder knows.
    // Forgetting it here makes the rewritten file one that does not decode.
    decoding->known.erase(env.dryPath(oldDryName));
    decoding->refuseNewFiles = true;

    EXPECT_FALSE(commit());

    // Removing the file after the failed reading would leave the gesture naming a dry file that is
    // gone.
    EXPECT_TRUE(env.files->isFile(env.dryPath(oldDryName)));
    EXPECT_EQ(gesture.getAudioCache(), oldClip);
}

TEST_F(TrimCommitterTest, TheSegmentIsCompleteBeforeTheNewDryClipIsAnnounced) {
    struct Observer : Gesture::Listener {
        // Records the segment at the moment the clip is announced. Were the clip set first, a
        // listener would see the old 0, 1, 0, 0 beside the new sound.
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
    // The observer is a local, so it has to be taken off before it goes out of scope.
    gesture.removeListener(&observer);

    EXPECT_EQ(observer.seen, std::vector({0.5f, 1.0f, 0.0f, 0.3f}));
}

// The same commits with their file steps queued on a runner the test runs.
class TrimCommitInBackgroundTest : public TrimCommitterTest {
protected:
    using End = ITrimCommitter::End;

    void SetUp() override {
        // The base opens the room and builds a committer without a runner. That one is then
        // replaced, and `trims` and `decoding` must follow, or the flags would steer fakes nobody
        // uses.
        TrimCommitterTest::SetUp();
        auto trimmer = std::make_unique<test::FakeAudioTrimmer>(env.files);
        trims = trimmer->state();
        auto decoder = std::make_unique<BreakableDecoder>(env.files);
        decoding = decoder->state();
        committer =
            trimFactory().createTrimCommitter(env.appData(), std::move(trimmer), std::move(decoder),
                                              env.roomInUse, env.room, runner, loadStates);
    }

    // Begins a commit of the draft as it is now; its end lands in `ends`.
    void begin(Gesture& target) {
        committer->commitInBackground(target, env.uuid, env.samplePath("bell.wav"), *draft,
                                      [this](End end) { ends.push_back(end); });
    }

    // Runs the queued steps and those they queue.
    void settle() {
        // The cut's end queues the reading, so a single runAll stops halfway.
        while (runner.pending() > 0)
            runner.runAll();
    }

    std::string dryNameFor(float start, float end) const {
        // Fits key 60 and no fades; a test that sets fades builds the name itself.
        return env.fileNames.makeDryFileName("bell.wav", 60, start, end, 0.0f, 0.0f);
    }

    test::QueuedWork runner;
    GestureLoadStates loadStates;
    std::vector<End> ends;
};

TEST_F(TrimCommitInBackgroundTest, TheCutAndTheReadingWaitForTheRunnerWhileTheGestureShowsLoading) {
    draft->setTrim(0.25f, 0.75f);
    draft->setFades(0.1f, 0.2f);

    begin(gesture);

    EXPECT_TRUE(trims->calls.empty()) << "nothing is cut on the message thread";
    // The commit has two steps, so the progress is 0 when it begins and a half once the cut is
    // done.
    EXPECT_EQ(loadStates.get(&gesture), 0.0f);
    EXPECT_TRUE(ends.empty());
    expectSegment(0.0f, 1.0f, 0.0f, 0.0f);
    EXPECT_EQ(gesture.getAudioCache(), oldClip);
    runner.runAll(); // the cut
    EXPECT_EQ(trims->calls.size(), 1u);
    EXPECT_EQ(loadStates.get(&gesture), 0.5f) << "now reading the new file back";
    expectSegment(0.0f, 1.0f, 0.0f, 0.0f);
    // The draft changes after the click: the commit keeps what was pressed.
    draft->setTrim(0.0f, 0.5f);
    settle();

    EXPECT_EQ(ends, std::vector{End::applied});
    EXPECT_EQ(loadStates.get(&gesture), std::nullopt);
    expectSegment(0.25f, 0.75f, 0.1f, 0.2f);
    ASSERT_NE(gesture.getAudioCache(), nullptr);
    EXPECT_EQ(gesture.getAudioCache()->getNumSamples(), 24000u);
    EXPECT_EQ(env.dryNameOf(gesture),
              env.fileNames.makeDryFileName("bell.wav", 60, 0.25f, 0.75f, 0.1f, 0.2f));
    EXPECT_TRUE(env.files->isFile(env.dryPath(oldDryName))) << "left for the room saver";
}

// The room saved between the cut and the reading back (an edit made
// meanwhile): its clean-up leaves the new file, not yet named, to the commit.
TEST_F(TrimCommitInBackgroundTest, ASaveWhileTheNewFileIsReadLeavesItToTheCommit) {
    const auto saver = storageFactory().createRoomSaver(env.appData(), env.room, env.roomInUse);
    draft->setTrim(0.25f, 0.75f);
    begin(gesture);
    runner.runAll(); // the cut
    const std::string newDry = dryNameFor(0.25f, 0.75f);
    ASSERT_TRUE(env.files->isFile(env.dryPath(newDry)));
    env.room.getNameValue().set("Edited meanwhile");
    // Neither the gesture nor the room.json written here names the new file, which would make it
    // look like one left over.
    ASSERT_TRUE(saver->save());
    EXPECT_TRUE(env.files->isFile(env.dryPath(newDry)));
    settle();

    EXPECT_EQ(ends, std::vector{End::applied});
    EXPECT_EQ(env.dryNameOf(gesture), newDry);
}

TEST_F(TrimCommitInBackgroundTest, FailuresChangeNothingAndAreTold) {
    struct Case {
        const char* name;
        bool cutFails;
        bool readFails;
    };
    for (const Case& c :
         {Case{"the cut fails", true, false}, Case{"the new file does not decode", false, true}}) {
        SCOPED_TRACE(c.name);
        ends.clear();
        // Both flags are set for each case, so the second one gets past the cut and fails at the
        // reading.
        trims->failing = c.cutFails;
        decoding->refuseNewFiles = c.readFails;
        draft->setTrim(0.25f, 0.75f);
        // Equal listings afterwards show that a file written by a successful cut was removed again
        // when it could not be read.
        const auto filesBefore = env.files->fileNames(env.folder("dry"));

        begin(gesture);
        settle();

        EXPECT_EQ(ends, std::vector{End::failed});
        EXPECT_EQ(loadStates.get(&gesture), std::nullopt);
        expectSegment(0.0f, 1.0f, 0.0f, 0.0f);
        EXPECT_EQ(gesture.getAudioCache(), oldClip);
        EXPECT_EQ(env.files->fileNames(env.folder("dry")), filesBefore);
    }
}

// A close stops the runner during the cut or while the new file is read back:
// the segment is the user's and the gesture takes it at once with no dry clip
// (the old one would not match it); the new file stays only where the cut
// wrote it whole, for the room's next opening to read or make.
TEST_F(TrimCommitInBackgroundTest, ACommitStoppedByACloseKeepsItsSegmentWithoutAClip) {
    for (const bool cut : {false, true}) {
        SCOPED_TRACE(cut ? "stopped while the new file is read" : "stopped during the cut");
        ends.clear();
        // The pass before left the gesture without a clip.
        gesture.setAudioCache(oldClip);
        // The two passes use different ranges and so different file names: a file from one cannot
        // pass for a file of the other.
        draft->setTrim(0.25f, cut ? 0.75f : 0.5f);
        const std::string newDry = dryNameFor(0.25f, cut ? 0.75f : 0.5f);
        begin(gesture);
        if (cut)
            runner.runAll(); // the cut, whose end queues the reading

        runner.stopAll();

        EXPECT_EQ(ends, std::vector{End::applied});
        EXPECT_EQ(loadStates.get(&gesture), std::nullopt);
        expectSegment(0.25f, cut ? 0.75f : 0.5f, 0.0f, 0.0f);
        EXPECT_EQ(gesture.getAudioCache(), nullptr);
        // The gesture already names the new dry file even where the cut never wrote it.
        EXPECT_EQ(env.dryNameOf(gesture), newDry);
        EXPECT_EQ(env.files->isFile(env.dryPath(newDry)), cut);
        // Back to the whole sound, so that the next pass has to set its segment itself.
        draft->setTrim(0.0f, 1.0f);
        gesture.getSegment().getTrimStartValue().set(0.0f);
        gesture.getSegment().getTrimEndValue().set(1.0f);
    }
}

// What may happen in the editor while a commit runs: the result is dropped,
// its new file removed (unless the room is held elsewhere) and the user told.
struct Overtaking {
    const char* name;
    // Runs after the cut has written its file and before that file is read back.
    std::function<void(test::PresenterTestRoom&, Gesture&)> change;
    ITrimCommitter::End told;
    // A room another instance holds is not written to, nor deleted from.
    bool fileKept = false;
};

// GoogleTest finds this by the argument's type and prints the name in place of the object's raw
// bytes.
void PrintTo(const Overtaking& overtaking, std::ostream* out) {
    *out << overtaking.name;
}

class TrimCommitOvertakenTest : public TrimCommitInBackgroundTest,
                                public ::testing::WithParamInterface<Overtaking> {};

TEST_P(TrimCommitOvertakenTest, TheResultIsDroppedAndTold) {
    draft->setTrim(0.25f, 0.75f);
    begin(gesture);
    runner.runAll(); // the cut has written the new file
    ASSERT_TRUE(env.files->isFile(env.dryPath(dryNameFor(0.25f, 0.75f))));

    GetParam().change(env, gesture);
    settle();

    EXPECT_EQ(ends, std::vector{GetParam().told});
    EXPECT_EQ(loadStates.get(&gesture), std::nullopt);
    EXPECT_EQ(env.files->isFile(env.dryPath(dryNameFor(0.25f, 0.75f))), GetParam().fileKept);
    // A change may itself have reset the segment, so the check is just that the start of the
    // dropped commit, 0.25, did not arrive.
    EXPECT_NE(gesture.getSegment().getTrimStartValue().get(), 0.25f);
}

// The cases keep `fileKept` false except the last: there the new file has to stay, and the end is
// told as roomInUse instead of changed.
INSTANTIATE_TEST_SUITE_P(
    WhileItRuns, TrimCommitOvertakenTest,
    ::testing::Values(
        Overtaking{"its sound is replaced",
                   [](test::PresenterTestRoom& env, Gesture& g) { env.giveSound(g, "other.wav"); },
                   ITrimCommitter::End::changed},
        Overtaking{"it moves to another key",
                   [](test::PresenterTestRoom&, Gesture& g) { g.getKeyValue().set(64); },
                   ITrimCommitter::End::changed},
        Overtaking{"its dry clip is read again",
                   [](test::PresenterTestRoom&, Gesture& g) {
                       // An equal clip in a new object: having the same contents is not enough for
                       // the commit to go on, since something else has read the sound meanwhile.
                       g.setAudioCache(makeSharedAudioClip(*g.getAudioCache()));
                   },
                   ITrimCommitter::End::changed},
        Overtaking{"the room is closed",
                   [](test::PresenterTestRoom& env, Gesture&) {
                       env.room.getUuidValue().set(std::nullopt);
                   },
                   ITrimCommitter::End::changed},
        Overtaking{"another room opens",
                   [](test::PresenterTestRoom& env, Gesture&) {
                       env.room.getUuidValue().set(
                           std::string("9b2c1a6e-0d3f-4e55-8a1b-2c3d4e5f6a7b"));
                   },
                   ITrimCommitter::End::changed},
        Overtaking{"another instance takes the room",
                   [](test::PresenterTestRoom& env, Gesture&) { env.roomInUse.set(true); },
                   ITrimCommitter::End::roomInUse, true}));

TEST_F(TrimCommitInBackgroundTest, AGestureDeletedMeanwhileIsLeftAloneAndItsNewFileRemoved) {
    // Moves to index 0 when the first gesture goes, and must not receive the trim meant for that
    // one.
    Gesture& other = env.add("Other", 61);
    draft->setTrim(0.25f, 0.75f);
    begin(gesture);
    runner.runAll();
    // Read before the removal, as the reference is no good afterwards; the load state can still be
    // looked up by this number.
    const std::uint64_t deleted = gesture.getIdentity();
    env.room.removeGesture(0);
    settle();

    EXPECT_EQ(ends, std::vector{End::changed});
    EXPECT_EQ(loadStates.get(deleted), std::nullopt);
    EXPECT_FALSE(env.files->isFile(env.dryPath(dryNameFor(0.25f, 0.75f))));
    EXPECT_EQ(other.getSegment().getTrimStartValue().get(), 0.0f);
}

TEST_F(TrimCommitInBackgroundTest, ALaterCommitOfTheGestureReplacesOneUnderWay) {
    draft->setTrim(0.25f, 0.75f);
    begin(gesture);
    runner.runAll(); // the first cut is written
    draft->setTrim(0.5f, 1.0f);
    begin(gesture);
    settle();

    EXPECT_EQ(ends, std::vector{End::applied}) << "only the later one is told";
    expectSegment(0.5f, 1.0f, 0.0f, 0.0f);
    // (1.0 - 0.5) · 48000 is 24000, the same length as the first excerpt, so the segment above is
    // what tells the two commits apart.
    EXPECT_EQ(gesture.getAudioCache()->getNumSamples(), 24000u);
    EXPECT_FALSE(env.files->isFile(env.dryPath(dryNameFor(0.25f, 0.75f))));
    EXPECT_TRUE(env.files->isFile(env.dryPath(dryNameFor(0.5f, 1.0f))));
    EXPECT_EQ(loadStates.get(&gesture), std::nullopt);
}

// A runner whose jobs' work and done the test runs apart, as the real one
// lets a later job's work run before an earlier job's done.
class SplitWork final : public IBackgroundWork {
public:
    // Each job adds one entry to both queues, and each queue runs in order of posting. The counts
    // therefore tell how many jobs have run their work but not their done.
    void post(std::function<void()> work, std::function<void()> done) override {
        works_.push_back(std::move(work));
        dones_.push_back(std::move(done));
    }
    void runWork() {
        // The work runs before it leaves the queue. A job posted meanwhile goes to the back, and
        // adding at the end of a deque leaves references to its elements valid.
        works_.front()();
        works_.pop_front();
    }
    void runDone() {
        // Taken out of the queue before it runs, because it may post the next job and the counts
        // must be right by then.
        auto done = std::move(dones_.front());
        dones_.pop_front();
        done();
    }
    bool idle() const { return works_.empty() && dones_.empty(); }
    // A done whose work has run is the first of those more than the works left.
    void stopAll() override {
        stop_ = true;
        // Spans the whole loop, so that works and dones alike run with the stop flag in place.
        const WorkStopScope stopFlag(stop_);
        while (!idle()) {
            // With three dones and two works left, the first done belongs to a job whose work has
            // run. With equal numbers, the next work must come first.
            if (dones_.size() > works_.size())
                runDone();
            else
                runWork();
        }
    }

private:
    std::atomic<bool> stop_{false};
    std::deque<std::function<void()>> works_;
    std::deque<std::function<void()>> dones_;
};

TEST_F(TrimCommitInBackgroundTest, AReplacedCommitKeepsTheFileTheLaterOneWritesToo) {
    SplitWork split;
    // Fresh fakes whose states are not kept: this test needs neither failures nor a list of cuts.
    committer = trimFactory().createTrimCommitter(
        env.appData(), std::make_unique<test::FakeAudioTrimmer>(env.files),
        std::make_unique<BreakableDecoder>(env.files), env.roomInUse, env.room, split, loadStates);
    draft->setTrim(0.25f, 0.75f);
    begin(gesture);
    begin(gesture);  // pressed twice
    split.runWork(); // the first cut
    split.runWork(); // the second cut, before the first one's end
    split.runDone(); // the first one ends, replaced
    // Both commits have the same range and write the same name, so the replaced one must not
    // remove the file when it ends: it now belongs to the second.
    EXPECT_TRUE(env.files->isFile(env.dryPath(dryNameFor(0.25f, 0.75f))));
    // The done comes first because the second cut has already run. It queues the reading, whose
    // work then runs here and whose done comes in the next round.
    while (!split.idle()) {
        split.runDone();
        if (!split.idle())
            split.runWork();
    }

    EXPECT_EQ(ends, std::vector{End::applied});
    expectSegment(0.25f, 0.75f, 0.0f, 0.0f);
    EXPECT_TRUE(env.files->isFile(env.dryPath(dryNameFor(0.25f, 0.75f))));
}

TEST_F(TrimCommitInBackgroundTest, ACommitUnderWayWhenTheCommitterGoesStillEndsButTellsNobody) {
    draft->setTrim(0.25f, 0.75f);
    begin(gesture);
    // The queued steps must carry what they need themselves, as the commit still has to reach the
    // gesture after its committer is gone.
    committer.reset();
    settle();

    EXPECT_TRUE(ends.empty());
    expectSegment(0.25f, 0.75f, 0.0f, 0.0f);
    EXPECT_EQ(gesture.getAudioCache()->getNumSamples(), 24000u);
    EXPECT_EQ(loadStates.get(&gesture), std::nullopt);
}

TEST_F(TrimCommitInBackgroundTest, AGestureWhoseSoundSomethingElseReadsIsNotCommitted) {
    // The commits above show 0 and 0.5, so a 0.3 that is still there afterwards was not touched by
    // this one.
    loadStates.set(&gesture, 0.3f); // an import or the room's opening
    draft->setTrim(0.25f, 0.75f);
    begin(gesture);

    // Told within the call itself, before any step of the runner, as the empty queue below
    // confirms.
    EXPECT_EQ(ends, std::vector{End::busy});
    EXPECT_EQ(runner.pending(), 0u);
    EXPECT_EQ(loadStates.get(&gesture), 0.3f);
    expectSegment(0.0f, 1.0f, 0.0f, 0.0f);
}

TEST_F(TrimCommitInBackgroundTest, NothingIsBegunWhileAnotherInstanceHoldsTheRoom) {
    env.roomInUse.set(true);
    draft->setTrim(0.25f, 0.75f);
    begin(gesture);

    // Refused at the start, so there is neither a cut nor a load state to take back.
    EXPECT_EQ(ends, std::vector{End::roomInUse});
    EXPECT_EQ(runner.pending(), 0u);
    EXPECT_EQ(loadStates.get(&gesture), std::nullopt);
}
} // namespace
} // namespace tk::qel::core
