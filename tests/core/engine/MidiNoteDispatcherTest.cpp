/*
 * Checks that a MIDI note on or off reaches the player of its key at an engine frame converted
 * from the host's frame offset. The fixture's dispatcher works on fake players, which record their
 * calls and frames, and on a converter fixed at 44.1 kHz, so that offsets and engine frames differ
 * visibly. The last test covers note names on their own.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstddef>
#include <vector>

#include "core/engine/IHostFrameConverter.h"
#include "core/engine/MidiNoteDispatcher.h"
#include "core/engine/MidiNoteName.h"
#include "core/factory/ISynchronizerFactory.h"
#include "support/engine/FakeKeyedSamplePlayers.h"

namespace tk::qel::core {
namespace {

using test::FakeSamplePlayer;

// round(hostFrames · 48000 / rate), as the engine converts.
class RateConverter : public IHostFrameConverter {
public:
    explicit RateConverter(double rate)
        : rate_(rate) {}
    std::size_t toScheduledEngineFrame(std::size_t hostFrames) const override {
        return static_cast<std::size_t>(
            std::llround(static_cast<double>(hostFrames) * 48000.0 / rate_));
    }

private:
    double rate_;
};

class MidiNoteDispatcherTest : public testing::Test {
protected:
    // The players and the converter go into the dispatcher's initialiser, so they must stay
    // declared above it.
    test::FakeKeyedSamplePlayers players;
    RateConverter converter{44100.0};
    std::unique_ptr<MidiNoteDispatcher> dispatcher =
        synchronizerFactory().createMidiNoteDispatcher(players, converter);
};

TEST_F(MidiNoteDispatcherTest, ANoteStartsAndStopsThePlayerOfItsKeyAtTheConvertedFrame) {
    dispatcher->noteOn(60, 441, 512);
    dispatcher->noteOff(60, 100, 512);
    const FakeSamplePlayer& player = players.players[60];
    EXPECT_EQ(player.calls,
              (std::vector<FakeSamplePlayer::Call>{FakeSamplePlayer::Call::PlayAtFrame,
                                                   FakeSamplePlayer::Call::StopAtFrame}));
    // 441 · 48000 / 44100 is exactly 480; 100 gives 108.84, which rounds to 109 where cutting off
    // would give 108.
    EXPECT_EQ(player.frames, (std::vector<std::size_t>{480, 109}));
    EXPECT_TRUE(players.players[61].calls.empty());
}

TEST_F(MidiNoteDispatcherTest, RepeatedNoteOnsRestartThePlayerEachTime) {
    dispatcher->noteOn(0, 0, 64);
    dispatcher->noteOn(0, 10, 64);
    EXPECT_EQ(players.players[0].frames, (std::vector<std::size_t>{0, 11}));
}

TEST_F(MidiNoteDispatcherTest, KeysOutsideTheMidiRangeAreIgnored) {
    // The last key is the smallest int, written as a subtraction because 2147483648 does not fit
    // an int literal.
    for (const int key : {-1, 128, 1000, -2147483647 - 1}) {
        dispatcher->noteOn(key, 0, 512);
        dispatcher->noteOff(key, 0, 512);
    }
    for (const FakeSamplePlayer& player : players.players)
        EXPECT_TRUE(player.calls.empty());
    dispatcher->noteOn(127, 0, 512);
    EXPECT_EQ(players.players[127].calls.size(), 1u);
}

TEST_F(MidiNoteDispatcherTest, AnOffsetAtOrPastTheBlockEndIsTakenAsTheBlocksLastFrame) {
    dispatcher->noteOn(5, 512, 512);
    dispatcher->noteOff(5, 1000000, 512);
    // A block of no frames has no last frame: offset 7 becomes frame 0.
    dispatcher->noteOn(5, 7, 0);
    // Host frame 511 at 44.1 kHz is engine frame round(556.19) = 556.
    EXPECT_EQ(players.players[5].frames, (std::vector<std::size_t>{556, 556, 0}));
}

TEST(MidiNoteNameTest, NamesUseSharpsAndOctaveMinusOneBelowC0) {
    // The octave is note / 12 - 1 in whole numbers: 60 gives 4, 11 gives -1, and 127 gives 9 with
    // 7 semitones left over, a G.
    const struct {
        int note;
        const char* name;
    } cases[] = {{60, "C4"}, {61, "C#4"}, {0, "C-1"}, {11, "B-1"},
                 {12, "C0"}, {69, "A4"},  {127, "G9"}};
    for (const auto& c : cases)
        EXPECT_EQ(midiNoteName(c.note), c.name) << c.note;
}

} // namespace
} // namespace tk::qel::core
