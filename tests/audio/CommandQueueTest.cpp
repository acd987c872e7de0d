/*
 * Checks the single-producer, single-consumer command ring at its limits, then in use by two
 * producer threads. The single-threaded tests compare the ring with a known sequence and with a
 * bounded deque, covering the full, empty and wrapped states. The threaded test gives each
 * producer its own ring, and the test's thread is the sole consumer of both through the scheduler.
 * Sequence numbers carried in the commands reveal loss, duplication or reordering.
 */
#include "audio/SpscCommandQueue.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <random>
#include <sstream>
#include <thread>
#include <vector>

#include "audio/AudioCommand.h"
#include "audio/AudioCommandScheduler.h"
#include "audio/CommandRings.h"
#include "support/TestSeed.h"

namespace tk::qel::audio {
namespace {

// The target doubles as a sequence number, so a popped command can be recognised by its type and
// target alone.
AudioCommand queuedCommand(AudioCommand::Type type, std::uint64_t target, std::uint64_t frame = 0) {
    return AudioCommand::forPlayer(type, target, 0.0f, nullptr, frame);
}

TEST(SpscCommandQueueTest, AFullRingRefusesThePushAndKeepsTheFirstItemsInOrder) {
    auto ring = std::make_unique<AudioCommandQueue>();
    for (std::uint64_t i = 0; i < 1024; ++i)
        ASSERT_TRUE(ring->tryPush(queuedCommand(AudioCommand::Type::Play, i)));
    // The ring holds exactly 1024 commands, so this one, number 1024, must be refused. The pops
    // below then yield 0 to 1023 and nothing more, which shows that the refusal neither overwrote
    // nor stored anything.
    EXPECT_FALSE(ring->tryPush(queuedCommand(AudioCommand::Type::Play, 1024)));
    AudioCommand out;
    for (std::uint64_t i = 0; i < 1024; ++i) {
        ASSERT_TRUE(ring->tryPop(out));
        EXPECT_EQ(out.target, i);
    }
    EXPECT_FALSE(ring->tryPop(out));
    // After the consumer made room, pushes are accepted again.
    EXPECT_TRUE(ring->tryPush(queuedCommand(AudioCommand::Type::Stop, 7)));
    ASSERT_TRUE(ring->tryPop(out));
    EXPECT_EQ(out.type, AudioCommand::Type::Stop);
}

TEST(SpscCommandQueueTest, ARandomSequenceOfPushesAndPopsMatchesAQueueModel) {
    // A small ring wraps often; the model is a bounded std::deque.
    const std::uint32_t seed = test::testSeed(20240611);
    std::mt19937 random(seed);
    SpscCommandQueue<std::uint32_t, 8> ring;
    std::deque<std::uint32_t> model;
    std::ostringstream sequence;
    std::uint32_t next = 0;
    for (int step = 0; step < 20000; ++step) {
        // Bias phases towards filling or emptying so both ends are reached.
        const bool fillingPhase = (step / 64) % 2 == 0;
        // A filling phase gains about 0.4 · 64, roughly 25 items, over its 64 steps. That is well
        // past the capacity of 8, so refused pushes and empty pops both occur.
        const bool push = std::bernoulli_distribution(fillingPhase ? 0.7 : 0.3)(random);
        if (push) {
            const bool accepted = ring.tryPush(next);
            // Taken before the model grows: the ring must accept exactly while the model holds
            // fewer than 8 items.
            const bool expected = model.size() < 8;
            sequence << "push " << next << (accepted ? "" : " refused") << "\n";
            if (expected)
                model.push_back(next);
            ASSERT_EQ(accepted, expected) << "seed " << seed << ", sequence:\n" << sequence.str();
            // Advances after a refusal too, so a refused value that was stored anyway would differ
            // from the model when popped.
            ++next;
        } else {
            std::uint32_t out = 0;
            const bool popped = ring.tryPop(out);
            if (popped)
                sequence << "pop " << out << "\n";
            else
                sequence << "pop empty\n";
            ASSERT_EQ(popped, !model.empty()) << "seed " << seed << ", sequence:\n"
                                              << sequence.str();
            if (popped) {
                ASSERT_EQ(out, model.front()) << "seed " << seed << ", sequence:\n"
                                              << sequence.str();
                model.pop_front();
            }
        }
    }
}

TEST(SpscCommandQueueTest, ConcurrentProducersOnTheirOwnRingsDeliverEveryCommandOnceInOrder) {
    // The message thread and the audio thread each push into their own ring
    // while the consumer drains both through the scheduler; refused pushes are
    // retried, so nothing is lost.
    constexpr std::uint64_t kPerThread = 200000;
    auto rings = std::make_unique<CommandRings>();
    auto scheduler = std::make_unique<AudioCommandScheduler>(*rings);
    // Each ring gets one producer thread only, and each thread numbers its commands from 0.
    auto produce = [](AudioCommandQueue& ring, AudioCommand::Type type) {
        for (std::uint64_t i = 0; i < kPerThread; ++i) {
            while (!ring.tryPush(queuedCommand(type, i)))
                std::this_thread::yield();
        }
    };
    std::thread messageThread(produce, std::ref(rings->messageThread), AudioCommand::Type::Play);
    std::thread audioThread(produce, std::ref(rings->audioThread), AudioCommand::Type::Stop);

    // The next target expected from each ring, and so also the count received. They are separate
    // because order is checked within a ring, not between the two.
    std::uint64_t nextPlay = 0;
    std::uint64_t nextStop = 0;
    bool inOrder = true;
    bool unknown = false;
    while ((nextPlay < kPerThread || nextStop < kPerThread) && inOrder && !unknown) {
        scheduler->drain(0);
        AudioCommand out;
        while (scheduler->popDue(256, out)) {
            if (out.type == AudioCommand::Type::Play)
                inOrder = inOrder && out.target == nextPlay++;
            else if (out.type == AudioCommand::Type::Stop)
                inOrder = inOrder && out.target == nextStop++;
            else
                unknown = true;
        }
        // Moves on by the same 256 frames that popDue was asked about.
        scheduler->advance(256);
    }
    messageThread.join();
    audioThread.join();
    EXPECT_TRUE(inOrder);
    EXPECT_FALSE(unknown);
    EXPECT_EQ(nextPlay, kPerThread);
    EXPECT_EQ(nextStop, kPerThread);
    // Both counters have reached kPerThread by now, so anything still in a ring would be a
    // duplicate.
    AudioCommand rest;
    EXPECT_FALSE(rings->messageThread.tryPop(rest));
    EXPECT_FALSE(rings->audioThread.tryPop(rest));
}

} // namespace
} // namespace tk::qel::audio
