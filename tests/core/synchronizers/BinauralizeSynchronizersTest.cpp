#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/curves/PositionTracks.h"
#include "core/engine/IBinauralRenderer.h"
#include "core/engine/IClipRetirement.h"
#include "core/engine/IEqualizer.h"
#include "core/engine/IGain.h"
#include "core/engine/ISend.h"
#include "core/engine/PlayerControls.h"
#include "core/factory/Factory.h"
#include "core/factory/IStorageFactory.h"
#include "core/factory/ISynchronizerFactory.h"
#include "core/model/app/AppState.h"
#include "core/model/gesture/Gesture.h"
#include "core/model/room/Room.h"
#include "core/model/sound/AudioClip.h"
#include "core/rendering/BinauralRenderQueue.h"
#include "core/rendering/GestureRenderStates.h"
#include "core/rendering/IRenderObserver.h"
#include "core/storage/FileNameGenerator.h"
#include "core/storage/IRoomLoader.h"
#include "core/storage/IRoomSaver.h"
#include "core/synchronizers/RoomBinauralizeSynchronizer.h"
#include "core/values/ISynchronizer.h"
#include "support/core/Clips.h"
#include "support/engine/FakeBinauralRenderer.h"
#include "support/engine/FakeSamplePlayer.h"
#include "support/platform/FakeAppDataDirectory.h"
#include "support/platform/FakeAudioDecoder.h"
#include "support/platform/FakeAudioEncoder.h"
#include "support/platform/FakeClock.h"
#include "support/platform/FakeFileSystem.h"
#include "support/platform/FakeJsonSerializer.h"
#include "support/platform/FakeRoomLock.h"
#include "support/platform/FakeWorkerThread.h"
#include "support/platform/QueuedWork.h"

namespace tk::qel::core {
namespace {

using test::FakeAppDataDirectory;
using test::joinPath;

const std::string syncRoomA = "0b4e0a3c-4d4a-4f0e-8a55-1f2e3d4c5b6a";

// A fake renderer whose result is a two-channel clip as long as the real
// renderer's (one 256-frame block per position of the track), every sample
// holding the number of this render.
std::shared_ptr<test::FakeBinauralRenderer::State>
countRenders(test::FakeBinauralRenderer& renderer) {
    auto state = renderer.state();
    state->output = [calls = std::weak_ptr(state)](const AudioClip&, std::size_t positions) {
        const float marker = static_cast<float>(calls.lock()->calls.size());
        const std::vector<float> channel(positions * kPositionBlockFrames, marker);
        return AudioClip({channel, channel}, 48000.0);
    };
    return state;
}

// The length of a render of makeDryClip's clip: 600 frames make three blocks
// and the tail.
constexpr std::size_t kRenderFrames = (3 + kPositionTrackTailLength) * kPositionBlockFrames;

std::shared_ptr<const AudioClip> makeDryClip(float value, std::size_t channels = 1) {
    return test::sharedConstantClip(channels, 600, value);
}

// One plug-in instance's render path: the room, the editor state, the
// render-state table, the real render queue over a fake clock, a fake worker
// that runs each job when the test says so and a counting renderer, a runner
// of the stored renders' reads that runs them when the test says so, and the
// room binauralize synchronizer over in-memory platform services. Instances
// of one test share the file system and the room lock registry.
class RenderingInstance {
public:
    RenderingInstance(std::shared_ptr<test::FakeFileSystem> fileSystem,
                      std::shared_ptr<test::FakeJsonSerializer> json,
                      std::shared_ptr<test::FakeRoomLockRegistry> locks)
        : fileSystem_(std::move(fileSystem))
        , json_(std::move(json))
        , room(json_->share()) {
        auto clock = std::make_unique<test::FakeClock>();
        queueClock = clock->state();
        auto worker = std::make_unique<test::FakeWorkerThread>();
        worker_ = worker->state();
        auto renderer = std::make_unique<test::FakeBinauralRenderer>();
        renderer_ = countRenders(*renderer);
        queue = std::make_unique<BinauralRenderQueue>(std::move(clock), std::move(worker),
                                                      std::move(renderer), states);
        claim =
            factory.createRoomClaimSynchronizer(std::make_unique<test::FakeRoomLock>(locks),
                                                room.getUuidValue(), appState.getRoomInUseValue());

        auto encoder = std::make_unique<test::FakeAudioEncoder>(fileSystem_);
        encoder_ = encoder->state();
        auto decoder = std::make_unique<test::FakeAudioDecoder>(fileSystem_);
        decoder_ = decoder->state();
        auto retries = std::make_unique<test::FakeClock>();
        retryClock = retries->state();
        binauralize = factory.createRoomBinauralizeSynchronizer(
            std::make_unique<Factory>(), std::make_unique<FakeAppDataDirectory>(fileSystem_),
            std::move(decoder), std::move(encoder), *queue, reads, room,
            appState.getRoomInUseValue(), states, appState.getRenderFaultValue(),
            std::move(retries));
    }

    ~RenderingInstance() {
        binauralize.reset();
        claim.reset();
    }

    // Runs the stored renders' reads posted so far.
    void readStoredRenders() { reads.runAll(); }
    // Reads stored renders and ticks the queue, running every job that
    // starts, until nothing is left; every write ends as soon as it starts.
    void renderAll() { render(true); }
    // As renderAll, but the writes that start wait for the test.
    void renderWithoutWriting() { render(false); }
    // One tick that starts the next job without running it.
    void startNextJob() { queueClock->tick(); }
    void finishRunningJob() {
        worker_->runJob();
        queueClock->tick();
    }

    // The retry clock's ticks for one round of retries of failed renders.
    void retryFailedRenders() {
        for (int tick = 0; tick < RoomBinauralizeSynchronizer::kRetryTicks; ++tick)
            retryClock->tick();
        encoder_->finishAll();
    }
    test::FakeAudioEncoder::State& encoder() { return *encoder_; }
    test::FakeBinauralRenderer::State& renderer() { return *renderer_; }

    int renders() const { return static_cast<int>(renderer_->calls.size()); }
    const std::vector<std::string>& encodedPaths() const { return encoder_->encodedPaths; }
    std::size_t decodes() const { return decoder_->decodedPaths.size(); }
    std::size_t waitingJobs() const { return queue->getWaitingItems().size(); }
    std::unique_ptr<IRoomLoader> loader() {
        return storageFactory().createRoomLoader(
            std::make_unique<FakeAppDataDirectory>(fileSystem_),
            std::make_unique<test::FakeAudioDecoder>(fileSystem_), room,
            appState.getRoomInUseValue());
    }
    std::unique_ptr<IRoomSaver> saver() {
        return storageFactory().createRoomSaver(std::make_unique<FakeAppDataDirectory>(fileSystem_),
                                                room, appState.getRoomInUseValue());
    }

private:
    void render(bool write) {
        for (int guard = 0; guard < 1000 && (reads.pending() != 0 || queue->getRunningItem() ||
                                             !queue->getWaitingItems().empty());
             ++guard) {
            reads.runAll();
            queueClock->tick();
            worker_->runJob();
            if (write)
                encoder_->finishAll();
        }
        reads.runAll();
        queueClock->tick();
        if (write)
            encoder_->finishAll();
    }

    std::shared_ptr<test::FakeFileSystem> fileSystem_;
    std::shared_ptr<test::FakeJsonSerializer> json_;
    std::shared_ptr<test::FakeWorkerThread::State> worker_;
    std::shared_ptr<test::FakeBinauralRenderer::State> renderer_;
    std::shared_ptr<test::FakeAudioEncoder::State> encoder_;
    std::shared_ptr<test::FakeAudioDecoder::State> decoder_;

public:
    const ISynchronizerFactory& factory = synchronizerFactory();
    AppState appState{valueFactory()};
    Room room;
    GestureRenderStates states;
    test::QueuedWork reads;
    std::shared_ptr<test::FakeClock::State> queueClock;
    std::shared_ptr<test::FakeClock::State> retryClock;
    std::unique_ptr<BinauralRenderQueue> queue;
    std::unique_ptr<ISynchronizer> claim;
    std::unique_ptr<ISynchronizer> binauralize;
};

class BinauralizeTest : public testing::Test {
protected:
    BinauralizeTest() {
        fileSystem->makeFolders(joinPath(FakeAppDataDirectory::defaultRoot, syncRoomA));
        instance.room.getUuidValue().set(syncRoomA);
        instance.room.addGesture("one", 60);
        instance.room.addGesture("two", 61);
        first().getSoundfileValue().set("a.wav");
        second().getSoundfileValue().set("b.wav");
    }

    Gesture& first() { return instance.room.getGesture(0); }
    Gesture& second() { return instance.room.getGesture(1); }
    std::string nameOf(const Gesture& gesture) const {
        return names.makeBinauralizedFileName(gesture, instance.room);
    }
    std::string renderPath(const std::string& name) const {
        return joinPath(
            joinPath(joinPath(FakeAppDataDirectory::defaultRoot, syncRoomA), "binauralized"), name);
    }
    std::vector<std::string> renderFiles() const {
        return fileSystem->fileNames(
            joinPath(joinPath(FakeAppDataDirectory::defaultRoot, syncRoomA), "binauralized"));
    }
    // The first sample of the gesture's binaural clip: the number of the
    // render that made it.
    float renderNumberOf(const Gesture& gesture) const {
        return gesture.getBinauralCache() ? gesture.getBinauralCache()->getChannel(0).front()
                                          : -1.0f;
    }
    void moveFirstNode(Gesture& gesture, float x) {
        auto nodes = gesture.getTrajectoryValue().get();
        nodes[0].position.x = x;
        gesture.getTrajectoryValue().set(nodes);
    }

    std::shared_ptr<test::FakeFileSystem> fileSystem = std::make_shared<test::FakeFileSystem>();
    std::shared_ptr<test::FakeJsonSerializer> json = std::make_shared<test::FakeJsonSerializer>();
    std::shared_ptr<test::FakeRoomLockRegistry> locks =
        std::make_shared<test::FakeRoomLockRegistry>();
    FileNameGenerator names;
    RenderingInstance instance{fileSystem, json, locks};
};

TEST_F(BinauralizeTest, ADryClipIsRenderedWrittenUnderItsNameAndPublished) {
    first().setAudioCache(makeDryClip(0.5f));
    EXPECT_EQ(instance.states.get(&first()), RenderState::Queued);
    instance.readStoredRenders(); // none is stored
    EXPECT_EQ(instance.states.get(&first()), RenderState::Queued);
    ASSERT_EQ(instance.waitingJobs(), 1u);
    EXPECT_EQ(instance.queue->getWaitingItems().front().key, 60);
    instance.renderAll();

    EXPECT_EQ(instance.renders(), 1);
    EXPECT_EQ(renderNumberOf(first()), 1.0f);
    EXPECT_EQ(instance.encodedPaths(), std::vector<std::string>{renderPath(nameOf(first()))});
    EXPECT_EQ(renderFiles(), std::vector<std::string>{nameOf(first())});
    EXPECT_EQ(instance.states.get(&first()), RenderState::Idle);
}

TEST_F(BinauralizeTest, AStereoSoundRendersInTwoPassesSummedIntoOneClip) {
    first().setAudioCache(makeDryClip(0.5f, 2));
    instance.renderAll();
    EXPECT_EQ(instance.renders(), 2);
    // Pass one gives 1, pass two gives 2 in every sample.
    EXPECT_EQ(renderNumberOf(first()), 3.0f);
}

TEST_F(BinauralizeTest, ACachedRenderIsDecodedAndNoJobSubmitted) {
    const std::string name = nameOf(first());
    fileSystem->writeAudio(renderPath(name), test::constantClip(2, kRenderFrames, 0.25f, 48000.0));
    first().setAudioCache(makeDryClip(0.5f));
    EXPECT_EQ(instance.waitingJobs(), 0u);
    instance.renderAll();
    EXPECT_EQ(instance.renders(), 0);
    EXPECT_EQ(renderNumberOf(first()), 0.25f);
    EXPECT_TRUE(instance.encodedPaths().empty());
}

// A room opening with a ten-minute render stored held the message thread for
// seconds: the file was decoded right where the dry clip arrived.
TEST_F(BinauralizeTest, AStoredRenderIsReadOnTheRunnerAndPlaysWhatItPlayedUntilItLands) {
    const auto store = [this](const std::string& name, float value) {
        fileSystem->writeAudio(renderPath(name),
                               test::constantClip(2, kRenderFrames, value, 48000.0));
    };
    store(nameOf(first()), 0.25f);
    first().setAudioCache(makeDryClip(0.5f));
    EXPECT_EQ(instance.decodes(), 0u) << "nothing is read where the clip arrives";
    EXPECT_EQ(instance.reads.pending(), 1u);
    EXPECT_EQ(instance.states.get(&first()), RenderState::Queued) << "as a render being made";
    EXPECT_EQ(first().getBinauralCache(), nullptr);

    instance.readStoredRenders();
    EXPECT_EQ(instance.decodes(), 1u);
    EXPECT_EQ(renderNumberOf(first()), 0.25f);
    EXPECT_EQ(instance.states.get(&first()), RenderState::Idle);
    EXPECT_EQ(instance.waitingJobs(), 0u);

    // New inputs whose render is stored: the previous clip plays on until
    // the new one is read.
    const auto previous = first().getBinauralCache();
    moveFirstNode(first(), 0.5f);
    const std::string moved = nameOf(first());
    store(moved, 0.75f);
    EXPECT_EQ(first().getBinauralCache(), previous);
    EXPECT_EQ(instance.states.get(&first()), RenderState::Queued);
    instance.renderAll();
    EXPECT_EQ(renderNumberOf(first()), 0.75f);
    EXPECT_EQ(instance.renders(), 0);
    EXPECT_TRUE(instance.encodedPaths().empty());
    EXPECT_EQ(renderFiles(), std::vector<std::string>{moved}) << "the replaced file goes";
}

// A read whose gesture moved on before it landed (newer inputs, no sound,
// another room, the gesture or its synchronizer gone) is dropped, whether
// the change came before its work ran or between its work and its end: the
// gesture never plays it, no file is written or deleted for it, nothing
// calls a synchronizer that is gone, and a clip it read goes back to the
// runner to be freed.
TEST_F(BinauralizeTest, AReadThatLandsStaleIsDropped) {
    const std::string otherRoom = "7d1f2e3c-4b5a-4c6d-9e8f-0a1b2c3d4e5f";
    const std::string roomFolder = joinPath(FakeAppDataDirectory::defaultRoot, syncRoomA);
    enum class Change { NewInputs, SoundCleared, RoomSwitched, GestureRemoved, SynchronizerGone };
    struct Case {
        Change change;
        const char* label;
        float playing;            // the gesture's render number afterwards
        std::size_t postedByDone; // works on the runner once the stale done ran
    };
    const Case cases[] = {
        {Change::NewInputs, "newer inputs", 1.0f, 2},      // their read, the clip to free
        {Change::SoundCleared, "sound cleared", -1.0f, 1}, // the clip to free
        {Change::RoomSwitched, "room switched", 1.0f, 2},  // the new room's read, the clip
        {Change::GestureRemoved, "gesture removed", -1.0f, 1},
        {Change::SynchronizerGone, "synchronizer gone", -1.0f, 1},
    };
    for (const Case& each : cases)
        for (const bool worked : {false, true}) {
            SCOPED_TRACE(std::string(each.label) + (worked ? ", work done" : ", work waiting"));
            auto files = std::make_shared<test::FakeFileSystem>();
            files->makeFolders(roomFolder);
            files->makeFolders(joinPath(FakeAppDataDirectory::defaultRoot, otherRoom));
            RenderingInstance reader(files, json, std::make_shared<test::FakeRoomLockRegistry>());
            reader.room.getUuidValue().set(syncRoomA);
            reader.room.addGesture("one", 60);
            Gesture& gesture = reader.room.getGesture(0);
            gesture.getSoundfileValue().set("a.wav");
            const std::string stored = names.makeBinauralizedFileName(gesture, reader.room);
            const std::string storedPath = joinPath(joinPath(roomFolder, "binauralized"), stored);
            files->writeAudio(storedPath, test::constantClip(2, kRenderFrames, 0.25f, 48000.0));
            gesture.setAudioCache(makeDryClip(0.5f));
            if (worked)
                reader.reads.runWorks();

            switch (each.change) {
            case Change::NewInputs:
                moveFirstNode(gesture, 0.5f);
                break;
            case Change::SoundCleared:
                gesture.setAudioCache(nullptr);
                break;
            case Change::RoomSwitched:
                reader.room.getUuidValue().set(otherRoom);
                break;
            case Change::GestureRemoved:
                reader.room.removeGesture(0);
                break;
            case Change::SynchronizerGone:
                reader.binauralize.reset();
                break;
            }
            if (worked) {
                reader.reads.runDones();
                EXPECT_EQ(reader.reads.pending(), each.postedByDone);
                if (reader.room.getNumGesture() == 1) {
                    EXPECT_NE(renderNumberOf(reader.room.getGesture(0)), 0.25f);
                }
            }
            reader.renderAll();

            if (reader.room.getNumGesture() == 1) {
                EXPECT_EQ(renderNumberOf(reader.room.getGesture(0)), each.playing);
                EXPECT_EQ(reader.states.get(&reader.room.getGesture(0)), RenderState::Idle);
            }
            EXPECT_EQ(reader.renders(), each.playing > 0.0f ? 1 : 0);
            EXPECT_TRUE(files->isFile(storedPath)) << "the stored render stays";
            EXPECT_EQ(reader.reads.pending(), 0u);
        }
}

// A close stops the runner: the read under way gives nothing and, since
// nothing was found out, starts no render; the stored file stays.
TEST_F(BinauralizeTest, AReadTheRunnerStopsGivesNothingAndStartsNoRender) {
    const std::string name = nameOf(first());
    fileSystem->writeAudio(renderPath(name), test::constantClip(2, kRenderFrames, 0.25f, 48000.0));
    first().setAudioCache(makeDryClip(0.5f));
    instance.reads.stopAll();
    EXPECT_EQ(first().getBinauralCache(), nullptr);
    EXPECT_EQ(instance.states.get(&first()), RenderState::Idle);
    EXPECT_EQ(instance.waitingJobs(), 0u);
    instance.renderAll();
    EXPECT_EQ(instance.renders(), 0);
    EXPECT_EQ(renderFiles(), std::vector<std::string>{name});
}

TEST_F(BinauralizeTest, AStoredRenderIsFoundAgainWhenTheRoomIsLoadedByANewInstance) {
    first().setAudioCache(makeDryClip(0.5f));
    second().setAudioCache(makeDryClip(0.25f));
    instance.renderAll();
    ASSERT_EQ(instance.renders(), 2);
    // The loader finds the dry clips in "dry" under their dry names.
    for (Gesture* gesture : {&first(), &second()}) {
        const Segment& segment = gesture->getSegment();
        fileSystem->writeAudio(
            joinPath(joinPath(joinPath(FakeAppDataDirectory::defaultRoot, syncRoomA), "dry"),
                     names.makeDryFileName(
                         gesture->getSoundfileValue().get(), gesture->getKeyValue().get(),
                         segment.getTrimStartValue().get(), segment.getTrimEndValue().get(),
                         segment.getFadeInValue().get(), segment.getFadeOutValue().get())),
            *gesture->getAudioCache());
    }
    ASSERT_TRUE(instance.saver()->save());
    instance.room.getUuidValue().set(std::nullopt); // the first instance leaves the room

    RenderingInstance later(fileSystem, json, locks);
    later.loader()->load(syncRoomA);
    ASSERT_EQ(later.room.getNumGesture(), 2u);
    EXPECT_EQ(later.waitingJobs(), 0u);
    later.renderAll();
    EXPECT_EQ(later.renders(), 0);
    EXPECT_EQ(renderNumberOf(later.room.getGesture(0)), 1.0f);
    EXPECT_EQ(renderNumberOf(later.room.getGesture(1)), 2.0f);
    EXPECT_EQ(renderFiles().size(), 2u);
}

TEST_F(BinauralizeTest,
       MovingANodeAndBackBeforeTheRenderStartsCancelsTheJobAndKeepsThePublishedClip) {
    first().setAudioCache(makeDryClip(0.5f));
    instance.renderAll();
    const auto published = first().getBinauralCache();

    moveFirstNode(first(), 0.5f);
    EXPECT_EQ(instance.states.get(&first()), RenderState::Queued);
    moveFirstNode(first(), 0.0f);
    EXPECT_EQ(instance.waitingJobs(), 0u);
    EXPECT_EQ(instance.states.get(&first()), RenderState::Idle);
    instance.renderAll();
    EXPECT_EQ(instance.renders(), 1);
    EXPECT_EQ(first().getBinauralCache(), published);
}

TEST_F(BinauralizeTest, ValuesThatAreNoRenderInputStartNoRender) {
    first().setAudioCache(makeDryClip(0.5f));
    instance.renderAll();
    const std::string oldName = nameOf(first());

    first().getKeyValue().set(70);
    first().getMixer().getGainValue().set(-6.0f);
    first().getMixer().getSendValue().set(-3.0f);
    instance.room.getMasterGainValue().set(-6.0f);
    instance.room.getHFDampingValue().set(0.1f);
    instance.room.getScatteringValue().set(0.9f);
    instance.room.getRT60Value().set(2.5f);
    EXPECT_EQ(instance.waitingJobs(), 0u);

    // The next followed change renders under a name with the new key and
    // deletes the file of the old one.
    moveFirstNode(first(), 0.5f);
    instance.renderAll();
    EXPECT_EQ(instance.renders(), 2);
    EXPECT_EQ(renderFiles(), std::vector<std::string>{nameOf(first())});
    EXPECT_NE(nameOf(first()), oldName);
}

TEST_F(BinauralizeTest,
       ARoomSizeChangeQueuesEveryGestureInOrderAndChangingBackReturnsToThePublishedClips) {
    first().setAudioCache(makeDryClip(0.5f));
    second().setAudioCache(makeDryClip(0.25f));
    instance.renderAll();
    const auto firstClip = first().getBinauralCache();
    const auto secondClip = second().getBinauralCache();
    const float width = instance.room.getWidthValue().get();

    instance.room.getWidthValue().set(width + 1.0f);
    instance.readStoredRenders();
    const auto waiting = instance.queue->getWaitingItems();
    ASSERT_EQ(waiting.size(), 2u);
    EXPECT_EQ(waiting[0].key, 60);
    EXPECT_EQ(waiting[1].key, 61);

    instance.room.getWidthValue().set(width);
    EXPECT_EQ(instance.waitingJobs(), 0u);
    instance.renderAll();
    EXPECT_EQ(instance.renders(), 2);
    EXPECT_EQ(first().getBinauralCache(), firstClip);
    EXPECT_EQ(second().getBinauralCache(), secondClip);
}

TEST_F(BinauralizeTest, AGestureRemovedWhileItsJobRunsWritesNoFile) {
    first().setAudioCache(makeDryClip(0.5f));
    instance.readStoredRenders();
    instance.startNextJob();
    ASSERT_TRUE(instance.queue->getRunningItem());
    instance.room.removeGesture(0);
    instance.finishRunningJob();
    instance.renderAll();
    EXPECT_TRUE(instance.encodedPaths().empty());
    EXPECT_TRUE(renderFiles().empty());
}

TEST_F(BinauralizeTest, ClearingTheSoundClearsTheClipButKeepsItsFileForTheSameSoundAgain) {
    const auto dry = makeDryClip(0.5f);
    first().setAudioCache(dry);
    instance.renderAll();

    first().setAudioCache(nullptr);
    EXPECT_EQ(first().getBinauralCache(), nullptr);
    EXPECT_EQ(renderFiles().size(), 1u);

    first().setAudioCache(dry);
    instance.readStoredRenders();
    EXPECT_EQ(instance.waitingJobs(), 0u);
    EXPECT_EQ(renderNumberOf(first()), 1.0f);
    EXPECT_EQ(instance.renders(), 1);
}

TEST_F(BinauralizeTest, AStoredRenderThatCannotBeDecodedIsRenderedAgainAndOverwritten) {
    const std::string name = nameOf(first());
    fileSystem->writeText(renderPath(name), "not audio");
    first().setAudioCache(makeDryClip(0.5f));
    instance.renderAll();
    EXPECT_EQ(instance.renders(), 1);
    EXPECT_EQ(instance.encodedPaths(), std::vector<std::string>{renderPath(name)});
    ASSERT_NE(fileSystem->file(renderPath(name)), nullptr);
    EXPECT_TRUE(fileSystem->file(renderPath(name))->audio.has_value());
}

// A file under the render's name that is not what the renderer makes for
// this dry clip (another channel count, rate or length) must not be played.
TEST_F(BinauralizeTest, AStoredRenderOfTheWrongShapeIsRenderedAgainAndOverwritten) {
    const std::string name = nameOf(first());
    const AudioClip wrong[] = {
        test::constantClip(1, 10, 0.25f, 8000.0),
        test::constantClip(1, kRenderFrames, 0.25f, 48000.0),
        test::constantClip(2, kRenderFrames, 0.25f, 44100.0),
        test::constantClip(2, kRenderFrames - 1, 0.25f, 48000.0),
        test::constantClip(2, 600, 0.25f, 48000.0),
    };
    int expectedRenders = 0;
    for (const AudioClip& clip : wrong) {
        SCOPED_TRACE(std::to_string(clip.getNumChannels()) + " channels, " +
                     std::to_string(clip.getNumSamples()) + " frames");
        first().setAudioCache(nullptr);
        fileSystem->writeAudio(renderPath(name), clip);
        first().setAudioCache(makeDryClip(0.5f));
        instance.renderAll();
        EXPECT_EQ(instance.renders(), ++expectedRenders);
        EXPECT_EQ(renderNumberOf(first()), static_cast<float>(expectedRenders));
        ASSERT_TRUE(fileSystem->file(renderPath(name))->audio.has_value());
        EXPECT_EQ(fileSystem->file(renderPath(name))->audio->getNumSamples(), kRenderFrames);
    }
}

TEST_F(BinauralizeTest, NothingHappensWithoutARoomIdentifier) {
    instance.room.getUuidValue().set(std::nullopt);
    first().setAudioCache(makeDryClip(0.5f));
    EXPECT_EQ(instance.waitingJobs(), 0u);
    EXPECT_EQ(instance.decodes(), 0u);
}

TEST_F(BinauralizeTest, ASecondInstanceOnTheSameRoomIsMutedAndWritesNothing) {
    first().setAudioCache(makeDryClip(0.5f));
    instance.renderAll();
    ASSERT_EQ(renderFiles().size(), 1u);
    ASSERT_TRUE(instance.saver()->save());
    const auto filesBefore = fileSystem->files;

    RenderingInstance second(fileSystem, json, locks);
    second.loader()->load(syncRoomA);
    EXPECT_TRUE(second.appState.getRoomInUseValue().get());
    ASSERT_EQ(second.room.getNumGesture(), 2u);

    // It renders in memory what it needs, but neither writes a render nor
    // deletes the one it replaces, nor saves the room.
    second.room.getGesture(0).setAudioCache(makeDryClip(0.75f));
    moveFirstNode(second.room.getGesture(0), 0.5f);
    second.renderAll();
    EXPECT_GE(second.renders(), 1);
    EXPECT_NE(second.room.getGesture(0).getBinauralCache(), nullptr);
    EXPECT_TRUE(second.encodedPaths().empty());
    EXPECT_FALSE(second.saver()->save());
    EXPECT_EQ(fileSystem->files.size(), filesBefore.size());
    for (const auto& [path, file] : filesBefore)
        EXPECT_EQ(fileSystem->file(path)->text, file.text) << path;
}

class RenderRetirementRecorder : public IClipRetirement {
public:
    void retire(std::shared_ptr<const AudioClip> clip) override {
        if (clip != nullptr)
            retired.push_back(std::move(clip));
    }
    std::vector<std::shared_ptr<const AudioClip>> retired;
};

TEST_F(BinauralizeTest, ARenderFinishingWhileTheKeySoundsWaitsReadyAndLoadsWhenThePlayerStops) {
    test::FakeSamplePlayer player;
    struct Settings : IEqualizer, IGain, ISend {
        void setLowGain(float) override {}
        void setMidGain(float) override {}
        void setHighGain(float) override {}
        void setGain(float) override {}
        void setSend(float) override {}
    } settings;
    RenderRetirementRecorder retirement;
    auto bindingClock = std::make_unique<test::FakeClock>();
    const auto bindingTicks = bindingClock->state();
    const auto binding = instance.factory.createGestureBindingSynchronizer(
        first(), PlayerControls{player, settings, settings, settings}, retirement,
        std::move(bindingClock), instance.states);

    first().setAudioCache(makeDryClip(0.5f));
    instance.renderAll();
    const AudioClip* firstRender = first().getBinauralCache().get();
    ASSERT_EQ(player.sample, firstRender);

    player.playing = true;
    moveFirstNode(first(), 0.5f);
    instance.renderAll();
    EXPECT_EQ(instance.states.get(&first()), RenderState::AwaitingPlayerStop);
    EXPECT_EQ(player.sample, firstRender);
    bindingTicks->tick();
    EXPECT_EQ(instance.states.get(&first()), RenderState::AwaitingPlayerStop);

    player.playing = false;
    bindingTicks->tick();
    EXPECT_EQ(player.sample, first().getBinauralCache().get());
    EXPECT_NE(player.sample, firstRender);
    EXPECT_EQ(instance.states.get(&first()), RenderState::Idle);
    ASSERT_EQ(retirement.retired.size(), 1u);
    EXPECT_EQ(retirement.retired.front().get(), firstRender);
}

// Ticking "3rd" with the data folder on a full disk deleted the gesture's
// stored render at once, the failed render showed no state and no notice,
// and it was not tried again after space was freed.
TEST_F(BinauralizeTest, ARenderThatCannotBeWrittenKeepsThePreviousFileIsToldAndIsRetried) {
    first().setAudioCache(makeDryClip(0.5f));
    instance.renderAll();
    const std::string previous = nameOf(first());
    ASSERT_EQ(renderFiles(), std::vector<std::string>{previous});
    EXPECT_FALSE(instance.retryClock->listenersNeedTicks()) << "nothing to retry: asleep";
    const int wakes = instance.retryClock->wakes;

    instance.encoder().failing = true;
    IValue<bool>& third = first().getRenderOptions().getThirdOrderReflectionsValue();
    third.set(!third.get());
    EXPECT_EQ(renderFiles(), std::vector<std::string>{previous}) << "nothing goes at the tick";
    instance.renderAll();
    EXPECT_GT(instance.retryClock->wakes, wakes) << "the fault wakes the retries' clock";
    EXPECT_TRUE(instance.retryClock->listenersNeedTicks());
    EXPECT_EQ(renderFiles(), std::vector<std::string>{previous});
    EXPECT_EQ(renderNumberOf(first()), 2.0f) << "the new render plays from memory";
    const std::string told =
        "The render of gesture \"one\" (C4) was not saved: the disk is full. It plays from "
        "memory; its previous render is kept. QEL tries again by itself every few seconds.";
    EXPECT_EQ(instance.appState.getRenderFaultValue().get(), told);
    EXPECT_NE(instance.states.getFault(&first()), "");

    // The disk is still full: each round tries the write again, and keeps
    // everything as it was.
    const auto writes = instance.encodedPaths().size();
    instance.retryFailedRenders();
    EXPECT_EQ(instance.encodedPaths().size(), writes + 1);
    EXPECT_EQ(renderFiles(), std::vector<std::string>{previous});
    EXPECT_EQ(instance.appState.getRenderFaultValue().get(), told);

    instance.encoder().failing = false;
    instance.retryFailedRenders();
    EXPECT_EQ(renderFiles(), std::vector<std::string>{nameOf(first())});
    EXPECT_EQ(instance.renders(), 2) << "written again, not rendered again";
    EXPECT_EQ(instance.states.getFault(&first()), "");
    EXPECT_EQ(instance.appState.getRenderFaultValue().get(), "");
    EXPECT_FALSE(instance.retryClock->listenersNeedTicks()) << "asleep again";
    instance.retryFailedRenders();
    EXPECT_EQ(instance.encodedPaths().size(), writes + 2) << "nothing left to retry";
}

// A render that gives nothing leaves the previous file, silences the
// gesture (it plays no render of other inputs) and is rendered again.
TEST_F(BinauralizeTest, ARenderThatFailsKeepsThePreviousFileAndIsRenderedAgain) {
    first().setAudioCache(makeDryClip(0.5f));
    instance.renderAll();
    const std::string previous = nameOf(first());

    instance.renderer().nothingOnCall = 2;
    moveFirstNode(first(), 0.5f);
    instance.renderAll();
    EXPECT_EQ(first().getBinauralCache(), nullptr);
    EXPECT_EQ(renderFiles(), std::vector<std::string>{previous});
    EXPECT_EQ(instance.appState.getRenderFaultValue().get(),
              "The render of gesture \"one\" (C4) failed; its previous render is kept. QEL tries "
              "again by itself every few seconds.");

    instance.retryFailedRenders();
    EXPECT_EQ(instance.states.get(&first()), RenderState::Queued);
    instance.renderAll();
    EXPECT_EQ(instance.renders(), 3);
    EXPECT_EQ(renderNumberOf(first()), 3.0f);
    EXPECT_EQ(renderFiles(), std::vector<std::string>{nameOf(first())});
    EXPECT_EQ(instance.appState.getRenderFaultValue().get(), "");
}

// The status line names the first failing gesture in room order and counts
// the others; a gesture that goes takes its fault along, and one whose
// inputs return to a stored render no longer fails.
TEST_F(BinauralizeTest, SeveralFailingRendersAreToldAsOneAndClearOneByOne) {
    instance.encoder().failing = true;
    second().setAudioCache(makeDryClip(0.25f));
    first().setAudioCache(makeDryClip(0.5f));
    instance.renderAll();
    const std::string& told = instance.appState.getRenderFaultValue().get();
    EXPECT_EQ(told.rfind("The render of gesture \"one\" (C4) was not saved", 0), 0u) << told;
    EXPECT_NE(told.find("The render of one other gesture failed too."), std::string::npos) << told;

    instance.room.removeGesture(0);
    EXPECT_EQ(instance.appState.getRenderFaultValue().get().rfind(
                  "The render of gesture \"two\" (C#4) was not saved", 0),
              0u);
    instance.room.getGesture(0).setAudioCache(nullptr);
    EXPECT_EQ(instance.appState.getRenderFaultValue().get(), "");
}

// The renders written while a newer one lands: the older write gives way
// (cancelled while it runs, or counted as stored when its file was already
// in place) and only the newest render stays on disk.
TEST_F(BinauralizeTest, ANewerRenderWinsOverAWriteStillUnderWay) {
    for (const bool landedFirst : {false, true}) {
        SCOPED_TRACE(landedFirst ? "the older file landed first" : "the older write was running");
        first().setAudioCache(nullptr);
        for (const std::string& name : renderFiles())
            fileSystem->removeFile(renderPath(name));
        first().setAudioCache(makeDryClip(0.5f));
        instance.renderAll();
        moveFirstNode(first(), 0.5f);
        instance.renderWithoutWriting();
        const std::string older = nameOf(first());
        ASSERT_EQ(instance.encoder().pending.size(), 1u);
        if (landedFirst)
            instance.encoder().land();

        moveFirstNode(first(), 0.7f);
        instance.renderWithoutWriting();
        EXPECT_EQ(instance.encoder().cancelledPaths.back(), renderPath(older));
        instance.encoder().finishAll();
        EXPECT_EQ(renderFiles(), std::vector<std::string>{nameOf(first())});
        EXPECT_EQ(instance.states.getFault(&first()), "");
    }
}

// Moving back to inputs whose render is stored while the render of the
// others is being written: the stored one plays and stays, the write gives
// way and leaves no file behind, whether the stored one is read before the
// write ends or after.
TEST_F(BinauralizeTest, AStoredRenderFoundAgainWhileAWriteRunsStaysAndTheWriteGivesWay) {
    for (const bool landedFirst : {false, true})
        for (const bool readFirst : {true, false}) {
            SCOPED_TRACE(std::string(landedFirst ? "the other file landed first"
                                                 : "the other write was running") +
                         (readFirst ? ", read before the write ends" : ", read after"));
            first().setAudioCache(nullptr);
            for (const std::string& name : renderFiles())
                fileSystem->removeFile(renderPath(name));
            first().setAudioCache(makeDryClip(0.5f));
            instance.renderAll();
            const std::string stored = nameOf(first());
            const float storedNumber = renderNumberOf(first());

            moveFirstNode(first(), 0.5f);
            instance.renderWithoutWriting();
            if (landedFirst)
                instance.encoder().land();
            moveFirstNode(first(), 0.0f);
            if (readFirst)
                instance.readStoredRenders();
            instance.encoder().finishAll();
            instance.readStoredRenders();

            EXPECT_EQ(renderFiles(), std::vector<std::string>{stored});
            EXPECT_EQ(renderNumberOf(first()), storedNumber);
            EXPECT_EQ(instance.states.getFault(&first()), "");
        }
}

// A write into a room this instance no longer has open is given up: it
// lands nowhere, tells no fault and leaves the room's files as they were,
// whether the room was switched, deleted, or is held by another instance
// by the time the write would end.
TEST_F(BinauralizeTest, AWriteIntoARoomThatIsLeftIsGivenUpAndTellsNothing) {
    const std::string otherRoom = "7d1f2e3c-4b5a-4c6d-9e8f-0a1b2c3d4e5f";
    const std::string roomFolder = joinPath(FakeAppDataDirectory::defaultRoot, syncRoomA);
    enum class Leaving { Switched, Deleted, ClaimedByAnother };
    for (const Leaving leaving : {Leaving::Switched, Leaving::Deleted, Leaving::ClaimedByAnother}) {
        SCOPED_TRACE(static_cast<int>(leaving));
        auto files = std::make_shared<test::FakeFileSystem>();
        files->makeFolders(roomFolder);
        files->makeFolders(joinPath(FakeAppDataDirectory::defaultRoot, otherRoom));
        auto registry = std::make_shared<test::FakeRoomLockRegistry>();
        RenderingInstance writer(files, json, registry);
        writer.room.getUuidValue().set(syncRoomA);
        writer.room.addGesture("one", 60);
        Gesture& gesture = writer.room.getGesture(0);
        gesture.getSoundfileValue().set("a.wav");
        gesture.setAudioCache(makeDryClip(0.5f));
        writer.renderAll();
        const auto before = files->fileNames(joinPath(roomFolder, "binauralized"));
        ASSERT_EQ(before.size(), 1u);
        moveFirstNode(gesture, 0.5f);
        writer.renderWithoutWriting();
        ASSERT_EQ(writer.encoder().pending.size(), 1u);
        writer.encoder().failing = leaving == Leaving::Deleted;

        std::unique_ptr<RenderingInstance> other;
        if (leaving == Leaving::Deleted) {
            files->removeTree(roomFolder);
            writer.room.getUuidValue().set(std::nullopt);
        } else {
            writer.room.getUuidValue().set(otherRoom);
        }
        if (leaving == Leaving::ClaimedByAnother) {
            other = std::make_unique<RenderingInstance>(files, json, registry);
            other->room.getUuidValue().set(syncRoomA);
            ASSERT_FALSE(other->appState.getRoomInUseValue().get());
        }
        writer.encoder().finishAll();

        EXPECT_EQ(writer.encoder().cancelledPaths.size(), 1u);
        EXPECT_EQ(writer.appState.getRenderFaultValue().get(), "");
        EXPECT_EQ(files->fileNames(joinPath(roomFolder, "binauralized")),
                  leaving == Leaving::Deleted ? std::vector<std::string>{} : before);
    }
}

TEST_F(BinauralizeTest, AGestureRemovedWhileItsRenderIsWrittenLeavesNoFile) {
    first().setAudioCache(makeDryClip(0.5f));
    instance.renderWithoutWriting();
    ASSERT_EQ(instance.encoder().pending.size(), 1u);
    instance.room.removeGesture(0);
    EXPECT_TRUE(instance.encoder().pending.empty()) << "its write is given up";
    instance.encoder().finishAll();
    EXPECT_TRUE(renderFiles().empty());
}

// Gestures of the same inputs share one render file: one of them moving on
// must not delete the file the other still plays from.
TEST_F(BinauralizeTest, ARenderFileThatAnotherGestureStillNamesIsNotDeleted) {
    second().getKeyValue().set(first().getKeyValue().get());
    second().getSoundfileValue().set(first().getSoundfileValue().get());
    const auto dry = makeDryClip(0.5f);
    first().setAudioCache(dry);
    second().setAudioCache(dry);
    instance.renderAll();
    const std::string shared = nameOf(first());
    ASSERT_EQ(nameOf(second()), shared);
    ASSERT_EQ(renderFiles(), std::vector<std::string>{shared});

    moveFirstNode(first(), 0.5f);
    instance.renderAll();
    const std::string moved = nameOf(first());
    std::vector<std::string> both{shared, moved};
    std::sort(both.begin(), both.end());
    EXPECT_EQ(renderFiles(), both) << "the second gesture still plays the shared file";

    // Once no gesture names it, the next replacement deletes it.
    moveFirstNode(second(), 0.5f);
    instance.renderAll();
    EXPECT_EQ(renderFiles(), std::vector<std::string>{moved});
}

} // namespace
} // namespace tk::qel::core
