/*
 * Checks when, in what order and at what offset the scheduler hands out commands pushed into the
 * message and audio rings. The tests play the engine's part: drain moves commands from the rings
 * into the pending FIFO, popDue takes those due in the current chunk, and advance moves on by one
 * chunk. Single tests pin down timing, ordering, a full FIFO and the count of message commands.
 * The last test runs random sequences against a simple model with absolute due times.
 */
#include "audio/AudioCommandScheduler.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <deque>
#include <memory>
#include <optional>
#include <random>
#include <sstream>
#include <vector>

#include "support/TestSeed.h"

namespace tk::qel::audio {
namespace {

using Type = AudioCommand::Type;
// Frames per chunk, passed to both popDue and advance. The expected offsets depend on it: frame
// 600 falls in chunk 2 at 600 - 512 = 88.
constexpr std::uint64_t kChunk = 256;

// Takes the frame before the target, the other way round from forPlayer. The tests also use the
// target as a tag to recognise a command by.
AudioCommand command(Type type, std::uint64_t frame = 0, std::uint64_t target = 0) {
    return AudioCommand::forPlayer(type, target, 0.0f, nullptr, frame);
}

// A command handed out: the chunk it came in (counted from 0 over the whole
// test) and its offset in that chunk.
struct Delivery {
    Type type;
    std::uint64_t target;
    std::uint64_t chunk;
    std::uint64_t offset;
};

class AudioCommandSchedulerTest : public ::testing::Test {
protected:
    // One host block as the engine runs it: drain, then per chunk take the
    // due commands and advance.
    void runHostBlock(std::uint64_t backlog, std::uint64_t chunks) {
        // Drained once per host block, before its first chunk, so a command pushed later waits for
        // the next call.
        scheduler->drain(backlog);
        for (std::uint64_t i = 0; i < chunks; ++i) {
            AudioCommand out;
            // popDue hands out one command at a time and returns false when none is due in this
            // chunk; out.frame is then the offset within the chunk, not the frame that was pushed.
            while (scheduler->popDue(kChunk, out))
                delivered.push_back({out.type, out.target, chunk, out.frame});
            scheduler->advance(kChunk);
            // Not reset between calls, so a test can tell in which block a command came out.
            ++chunk;
        }
    }

    // Declared before the scheduler, which is built on it, and so destroyed after it.
    std::unique_ptr<CommandRings> rings = std::make_unique<CommandRings>();
    std::unique_ptr<AudioCommandScheduler> scheduler =
        std::make_unique<AudioCommandScheduler>(*rings);
    std::vector<Delivery> delivered;
    std::uint64_t chunk = 0;
};

TEST_F(AudioCommandSchedulerTest, ATimedCommandLandsInTheChunkAndAtTheOffsetWhereItFallsDue) {
    struct Case {
        std::uint64_t frame;
        std::uint64_t backlog;
        std::uint64_t chunk;
        std::uint64_t offset;
    };
    // The backlog is taken off the frame first, stopping at 0: 100 - 40 gives offset 60, while 100
    // - 150 gives 0. Frames 255 and 256 are the two sides of a chunk border: the last frame of
    // chunk 0 and the first of chunk 1.
    const Case cases[] = {
        {100, 150, 0, 0}, // inside the backlog: due at once
        {100, 40, 0, 60}, {600, 0, 2, 88}, {0, 0, 0, 0}, {255, 0, 0, 255}, {256, 0, 1, 0},
    };
    for (const Case& c : cases) {
        // A new pair for each case, so that no pending command or elapsed frame carries over.
        rings = std::make_unique<CommandRings>();
        scheduler = std::make_unique<AudioCommandScheduler>(*rings);
        delivered.clear();
        chunk = 0;
        rings->audioThread.tryPush(command(Type::PlayAt, c.frame));
        runHostBlock(c.backlog, 4);
        ASSERT_EQ(delivered.size(), 1u) << c.frame << " with backlog " << c.backlog;
        EXPECT_EQ(delivered[0].chunk, c.chunk) << c.frame << " with backlog " << c.backlog;
        EXPECT_EQ(delivered[0].offset, c.offset) << c.frame << " with backlog " << c.backlog;
    }
}

TEST_F(AudioCommandSchedulerTest, ACommandNotDueWhenTheHostBlockEndsIsRebasedAtTheNextDrain) {
    // Two chunks take 512 frames off, which leaves 88 for the next block. Were the count to start
    // again from 600, the command would not come out in that block's two chunks at all.
    rings->audioThread.tryPush(command(Type::PlayAt, 600));
    runHostBlock(0, 2);
    EXPECT_TRUE(delivered.empty());
    EXPECT_EQ(scheduler->getNumPending(), 1u);
    runHostBlock(0, 2);
    ASSERT_EQ(delivered.size(), 1u);
    EXPECT_EQ(delivered[0].chunk, 2u); // the first chunk of the second block
    EXPECT_EQ(delivered[0].offset, 88u);
}

TEST_F(AudioCommandSchedulerTest, APendingCommandHoldsBackEveryLaterOneWhateverItsFrame) {
    rings->audioThread.tryPush(command(Type::PlayAt, 600, 5));
    runHostBlock(0, 1);
    // Both have frame 0 and would be due at once, but the PlayAt ahead of them still has 600 - 256
    // = 344 frames to go.
    rings->messageThread.tryPush(command(Type::Stop, 0, 5));
    rings->messageThread.tryPush(command(Type::MasterGain));
    runHostBlock(0, 3);
    ASSERT_EQ(delivered.size(), 3u);
    EXPECT_EQ(delivered[0].type, Type::PlayAt);
    EXPECT_EQ(delivered[1].type, Type::Stop);
    EXPECT_EQ(delivered[2].type, Type::MasterGain);
    for (const Delivery& d : delivered)
        EXPECT_EQ(d.chunk, 2u);
    EXPECT_EQ(delivered[0].offset, 88u);
    // The Stop's own time passed while it waited, so it gets the start of the chunk. Offsets can
    // therefore fall from one command to the next; the order handed out is what counts.
    EXPECT_EQ(delivered[1].offset, 0u);
}

TEST_F(AudioCommandSchedulerTest, BothRingsAreDrainedInOnePassMessageRingFirst) {
    // Pushed before the other two, yet expected last: the order between the rings comes from the
    // drain, not from the time of the push.
    rings->audioThread.tryPush(command(Type::PlayAt, 10, 1));
    rings->messageThread.tryPush(command(Type::LoadClip, 0, 2));
    rings->messageThread.tryPush(command(Type::PlayerGain, 0, 2));
    runHostBlock(0, 1);
    ASSERT_EQ(delivered.size(), 3u);
    EXPECT_EQ(delivered[0].type, Type::LoadClip);
    EXPECT_EQ(delivered[1].type, Type::PlayerGain);
    EXPECT_EQ(delivered[2].type, Type::PlayAt);
    EXPECT_EQ(delivered[2].offset, 10u);
}

TEST_F(AudioCommandSchedulerTest, AFullFifoLeavesTheRestInTheRingForTheNextBlock) {
    // 1024 commands that stay pending (the first is due far ahead) fill the
    // FIFO; a further drain moves nothing.
    rings->messageThread.tryPush(command(Type::PlayAt, 1u << 20));
    // Together with the PlayAt these make 1024. The targets number them, and frame 0 shows that
    // they stay only because of the command ahead.
    for (std::uint64_t i = 1; i < 1024; ++i)
        ASSERT_TRUE(rings->messageThread.tryPush(command(Type::Send, 0, i)));
    scheduler->drain(0);
    EXPECT_EQ(scheduler->getNumPending(), 1024u);
    // The ring has room again, as the first drain moved everything out of it.
    for (std::uint64_t i = 0; i < 3; ++i)
        ASSERT_TRUE(rings->messageThread.tryPush(command(Type::Toggle, 0, 5000 + i)));
    scheduler->drain(0);
    EXPECT_EQ(scheduler->getNumPending(), 1024u);
    AudioCommand kept;
    // Popping the ring directly shows that the first Toggle is still at its front, neither moved
    // nor lost.
    ASSERT_TRUE(rings->messageThread.tryPop(kept));
    EXPECT_EQ(kept.target, 5000u);
}

// The engine's applied count: the message ring's commands handed out so far,
// in their order, whether a pop takes them when due or, while no block runs,
// whatever their frame.
TEST_F(AudioCommandSchedulerTest, CountsTheMessageRingsCommandsHandedOutAndPopNextTakesAnyFrame) {
    rings->messageThread.tryPush(command(Type::LoadClip, 0, 2));
    rings->messageThread.tryPush(command(Type::PlayerGain, 0, 2));
    rings->audioThread.tryPush(command(Type::PlayAt, 10000, 1));
    // drain returns how many commands it moved in this call, from both rings together.
    EXPECT_EQ(scheduler->drain(0), 3u);
    AudioCommand out;
    // Takes the two message commands; the PlayAt, 10000 frames ahead, ends the loop.
    while (scheduler->popDue(kChunk, out)) {
    }
    EXPECT_EQ(scheduler->getMessageCommandsHandedOut(), 2u);

    // Drained behind the late note: not handed out.
    rings->messageThread.tryPush(command(Type::Stop, 0, 2));
    EXPECT_EQ(scheduler->drain(0), 1u);
    EXPECT_FALSE(scheduler->popDue(kChunk, out));
    EXPECT_EQ(scheduler->getMessageCommandsHandedOut(), 2u);

    ASSERT_TRUE(scheduler->popNext(out));
    EXPECT_EQ(out.type, Type::PlayAt);
    // popNext gives offset 0 in place of the frames the note still had to wait.
    EXPECT_EQ(out.frame, 0u);
    // Unchanged, because the note came from the audio ring; the Stop after it raises the count to
    // 3.
    EXPECT_EQ(scheduler->getMessageCommandsHandedOut(), 2u);
    ASSERT_TRUE(scheduler->popNext(out));
    EXPECT_EQ(out.type, Type::Stop);
    EXPECT_EQ(scheduler->getMessageCommandsHandedOut(), 3u);
    EXPECT_FALSE(scheduler->popNext(out));
    EXPECT_EQ(scheduler->drain(0), 0u);
}

// The scheduler against a model that keeps absolute due times instead of
// rebasing: a command drained when engine frame D was next to render is due at
// D + max(0, frame - backlog); in the chunk starting at S it is handed out
// when due < S + 256, at offset max(0, due - S), and never before an older
// command.
TEST(AudioCommandSchedulerModelTest, ARandomSequenceOfPushesDrainsAndChunksMatchesTheModel) {
    // Every assertion below prints the seed and the log, which are needed to repeat a failing run.
    const std::uint32_t seed = test::testSeed(777);
    std::mt19937 random(seed);
    auto rings = std::make_unique<CommandRings>();
    auto scheduler = std::make_unique<AudioCommandScheduler>(*rings);
    // The frame here is still as pushed. It becomes an absolute due time only when the model
    // drains it, since the backlog and engine frame of that moment decide it.
    struct Queued {
        std::uint64_t target;
        std::uint64_t frame;
    };
    std::deque<Queued> messageModel;
    std::deque<Queued> audioModel;
    struct Pending {
        std::uint64_t target;
        std::uint64_t due;
    };
    std::deque<Pending> pendingModel;
    // The first frame of the chunk to be rendered next. It must move together with
    // scheduler->advance, or due times and offsets drift apart.
    std::uint64_t engineFrame = 0;
    std::uint64_t nextTarget = 0;
    std::ostringstream log;

    for (int step = 0; step < 4000; ++step) {
        // A burst now and then fills the rings and the FIFO.
        const int pushes = step % 97 == 0 ? 1100 : std::uniform_int_distribution<int>(0, 4)(random);
        for (int p = 0; p < pushes; ++p) {
            const bool audio = std::bernoulli_distribution(0.5)(random);
            // Half the commands are immediate. The others reach up to frame 1500, beyond the 1024
            // frames of the longest block, so some stay pending over several drains.
            const std::uint64_t frame =
                std::bernoulli_distribution(0.5)(random)
                    ? 0
                    : std::uniform_int_distribution<std::uint64_t>(0, 1500)(random);
            auto& ring = audio ? rings->audioThread : rings->messageThread;
            auto& model = audio ? audioModel : messageModel;
            const bool accepted = ring.tryPush(command(Type::PlayAt, frame, nextTarget));
            // The ring must refuse a push exactly when the model already holds 1024 commands for
            // it.
            ASSERT_EQ(accepted, model.size() < 1024) << "seed " << seed << "\n" << log.str();
            if (accepted)
                model.push_back({nextTarget, frame});
            // Only the first eight pushes of a step are logged, so a burst does not swamp the log.
            if (p < 8)
                log << (audio ? "audio" : "message") << " push " << nextTarget << " @" << frame
                    << "\n";
            // Raised for refused pushes too, so each target is unique and identifies one push.
            ++nextTarget;
        }
        const std::uint64_t backlog = std::uniform_int_distribution<std::uint64_t>(0, 400)(random);
        // With 0 chunks, a drain is followed by another drain with no frame rendered between them.
        const std::uint64_t chunks = std::uniform_int_distribution<std::uint64_t>(0, 4)(random);
        log << "block backlog " << backlog << " chunks " << chunks << "\n";

        scheduler->drain(backlog);
        // The message ring comes first, as in the scheduler, so when the FIFO fills up the audio
        // ring's commands are the ones left behind.
        for (auto* model : {&messageModel, &audioModel}) {
            while (pendingModel.size() < 1024 && !model->empty()) {
                const Queued q = model->front();
                model->pop_front();
                // With engineFrame 512 and backlog 100, frame 300 is due at 712 and frame 50 at
                // 512.
                pendingModel.push_back(
                    {q.target, engineFrame + (q.frame > backlog ? q.frame - backlog : 0)});
            }
        }
        for (std::uint64_t c = 0; c < chunks; ++c) {
            AudioCommand out;
            while (scheduler->popDue(kChunk, out)) {
                ASSERT_FALSE(pendingModel.empty()) << "seed " << seed << "\n" << log.str();
                const Pending expected = pendingModel.front();
                // Fails if a command comes out before its chunk.
                ASSERT_LT(expected.due, engineFrame + kChunk) << "seed " << seed << "\n"
                                                              << log.str();
                pendingModel.pop_front();
                ASSERT_EQ(out.target, expected.target) << "seed " << seed << "\n" << log.str();
                // A command due at 712 has offset 200 in the chunk starting at 512; one held back
                // beyond its due time has offset 0.
                ASSERT_EQ(out.frame, expected.due > engineFrame ? expected.due - engineFrame : 0)
                    << "seed " << seed << "\n"
                    << log.str();
            }
            // The opposite check: once popDue has returned false, nothing due may be left. Looking
            // at the front is enough, as later commands have to wait for it.
            const bool modelHasDue =
                !pendingModel.empty() && pendingModel.front().due < engineFrame + kChunk;
            ASSERT_FALSE(modelHasDue) << "seed " << seed << "\n" << log.str();
            scheduler->advance(kChunk);
            engineFrame += kChunk;
        }
        // Compared after each step, so a lost or doubled command shows up in the block where it
        // happened.
        ASSERT_EQ(scheduler->getNumPending(), pendingModel.size()) << "seed " << seed << "\n"
                                                                   << log.str();
    }
}

} // namespace
} // namespace tk::qel::audio
