/*
 * Checks that file names derived from hashing a sound's render inputs are stable, complete and
 * free of unrelated influences. Some names are compared with fixed strings, which pins the byte
 * layout, while the other tests compare two computed names to see which values take part. The
 * fixture holds a room and a gesture with known values, and its name() hashes their current state.
 * Trajectory, motion, stereo width, absorption and render options join the hash only when they
 * differ from their defaults, so a value that is set back restores the earlier name.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/curves/Curves.h"
#include "core/model/gesture/Gesture.h"
#include "core/model/room/Room.h"
#include "core/storage/FileNameGenerator.h"
#include "support/platform/FakeJsonSerializer.h"

namespace tk::qel::core {
namespace {

// The expected names below were computed once, independently of this code,
// by a short script that applies FNV-1a 64 to the byte layout of the names.
const std::string storedSound = "3f2504e0-4f89-41d3-9a0c-0305e82c3301.wav";

// One set of arguments for makeDryFileName with the name it must give. A dry name depends on the
// sound, key, trim and fades alone, so no room or trajectory appears here.
struct DryCase {
    std::string soundfile;
    int key;
    float trimStart, trimEnd, fadeIn, fadeOut;
    std::string expected;
};

TEST(FileNameGeneratorTest, DryNamesMatchTheHashOfTheirBytes) {
    const std::vector<DryCase> cases{
        {storedSound, 60, 0.0f, 1.0f, 0.0f, 0.0f, "7b923ba82c9069d0.wav"},
        {storedSound, 61, 0.25f, 0.75f, 0.1f, 0.2f, "5c22ef14d13b38c6.wav"},
        // An empty soundfile contributes no bytes.
        {"", 0, 0.0f, 1.0f, 0.0f, 0.0f, "660524726b843bf8.wav"},
        // Leading zero nibbles are kept: always 16 digits.
        {"s350.wav", 60, 0.0f, 1.0f, 0.0f, 0.0f, "00ae9448e6afb9e3.wav"},
    };
    const FileNameGenerator generator;
    for (const DryCase& c : cases) {
        // The fixed names fail on any change to the order, width or conversion of the hashed
        // values. Such a change would also give existing sounds new names.
        EXPECT_EQ(generator.makeDryFileName(c.soundfile, c.key, c.trimStart, c.trimEnd, c.fadeIn,
                                            c.fadeOut),
                  c.expected)
            << c.soundfile << " key " << c.key;
    }
}

// The baseline that the tests below vary: key 60, a known soundfile and a room of 6 × 3 × 5 m,
// with the gesture's other render inputs left at their defaults.
class BinauralizedNameTest : public testing::Test {
protected:
    BinauralizedNameTest()
        : room(std::make_unique<test::FakeJsonSerializer>())
        , gesture("Bee", 60) {
        gesture.getSoundfileValue().set(storedSound);
        // The room's values are set explicitly so that the fixed names do not depend on the
        // defaults of Room. An absorption of 0 keeps that group out of the hash.
        room.getWidthValue().set(6.0f);
        room.getHeightValue().set(3.0f);
        room.getDepthValue().set(5.0f);
        room.getAbsorptionValue().set(0.0f);
    }

    // Recomputed from the model at each call, so a test that needs the earlier name has to store
    // it before changing anything.
    std::string name() const { return generator.makeBinauralizedFileName(gesture, room); }

    Room room;
    Gesture gesture;
    FileNameGenerator generator;
};

TEST_F(BinauralizedNameTest,
       AGestureWithEveryOptionalGroupAtItsDefaultHashesOnlyTheAlwaysHashedGroups) {
    // Pins the shortest layout. Adding a new optional group must leave this name alone, which
    // holds only if its default adds no bytes.
    EXPECT_EQ(name(), "bd2b11dc015acc75.wav");
}

TEST_F(BinauralizedNameTest, EveryOptionalGroupJoinsTheHashWhenItDiffersFromItsDefault) {
    const std::vector<TrajectoryNode> trajectory{
        {{-0.5f, 0.25f, -0.5f}, {-0.75f, 0.25f, -0.25f}, {-0.25f, 0.25f, -0.75f}, true, false},
        {{0.5f, -0.125f, 0.5f}, {0.25f, -0.125f, 0.75f}, {0.75f, -0.125f, 0.25f}, false, true},
    };
    // The middle node lies off the straight line from (0, 0) to (1, 1).
    const std::vector<MotionNode> motion{{0.0f, 0.0f}, {0.5f, 0.75f}, {1.0f, 1.0f}};
    const std::vector<WidthNode> width{{0.0f, -30.0f}, {1.0f, 45.0f}};
    // Doppler is 99 instead of its default 100, and several switches are set explicitly, so the
    // options group has to join the hash.
    const RenderOptionsData options{true, false, true, true, false, 99.0f};
    const std::string expected = "4971a891f8c63b22.wav";

    // The overload with plain values is checked against the fixed name first. If both checks below
    // fail, the hash has changed; if only the second fails, the model is read wrongly.
    EXPECT_EQ(generator.makeBinauralizedFileName(storedSound, 64, 0.125f, 0.875f, 0.0625f, 0.03125f,
                                                 trajectory, motion, width, 6.0f, 3.0f, 5.0f, 0.85f,
                                                 options),
              expected);

    // The same inputs read from the model give the same name.
    gesture.getKeyValue().set(64);
    gesture.getSegment().getTrimStartValue().set(0.125f);
    gesture.getSegment().getTrimEndValue().set(0.875f);
    gesture.getSegment().getFadeInValue().set(0.0625f);
    gesture.getSegment().getFadeOutValue().set(0.03125f);
    gesture.getTrajectoryValue().set(trajectory);
    gesture.getMotionValue().set(motion);
    gesture.getStereoWidthValue().set(width);
    gesture.getRenderOptions().set(options);
    // The soundfile and the room's sides already match the plain arguments through the fixture, so
    // the absorption is the last value to bring into line.
    room.getAbsorptionValue().set(0.85f);
    EXPECT_EQ(name(), expected);
}

// A single edit to the baseline, with a label that identifies it in the failure message.
struct Change {
    const char* what;
    std::function<void(Gesture&, Room&)> apply;
};

TEST_F(BinauralizedNameTest, ChangingAnyRenderInputChangesTheName) {
    // Each entry touches one input only, so a value that was left out of the hash shows up under
    // its own label. Trim start is covered by the test on signed zeros.
    const std::vector<Change> changes{
        {"soundfile", [](Gesture& g, Room&) { g.getSoundfileValue().set("other.wav"); }},
        {"key", [](Gesture& g, Room&) { g.getKeyValue().set(61); }},
        {"trim end", [](Gesture& g, Room&) { g.getSegment().getTrimEndValue().set(0.5f); }},
        {"fade in", [](Gesture& g, Room&) { g.getSegment().getFadeInValue().set(0.1f); }},
        {"fade out", [](Gesture& g, Room&) { g.getSegment().getFadeOutValue().set(0.1f); }},
        {"room width", [](Gesture&, Room& r) { r.getWidthValue().set(7.0f); }},
        {"room height", [](Gesture&, Room& r) { r.getHeightValue().set(4.0f); }},
        {"room depth", [](Gesture&, Room& r) { r.getDepthValue().set(6.0f); }},
        {"absorption", [](Gesture&, Room& r) { r.getAbsorptionValue().set(0.5f); }},
        {"a node's height",
         [](Gesture& g, Room&) {
             // The nodes are copied, edited and set again as a whole, so the edit reaches the
             // model through its setter.
             auto nodes = g.getTrajectoryValue().get();
             nodes[0].position.y = 0.5f;
             g.getTrajectoryValue().set(nodes);
         }},
        {"one handle flag",
         [](Gesture& g, Room&) {
             auto nodes = g.getTrajectoryValue().get();
             // Only the flag changes and no coordinate moves, so the flags themselves must be part
             // of the hash.
             nodes[0].handleOutCustomised = true;
             g.getTrajectoryValue().set(nodes);
         }},
        {"an empty trajectory", [](Gesture& g, Room&) { g.getTrajectoryValue().set({}); }},
        {"motion",
         [](Gesture& g, Room&) {
             // Still two nodes, as a changed end value alone must be enough to bring the motion
             // into the hash.
             g.getMotionValue().set({{0.0f, 0.0f}, {1.0f, 0.5f}});
         }},
        {"stereo width",
         [](Gesture& g, Room&) {
             g.getStereoWidthValue().set({{0.0f, 0.0f}, {1.0f, 10.0f}});
         }},
        {"direct sound",
         [](Gesture& g, Room&) { g.getRenderOptions().getDirectValue().set(false); }},
        {"fourth order",
         [](Gesture& g, Room&) {
             g.getRenderOptions().getFourthOrderReflectionsValue().set(true);
         }},
        {"doppler", [](Gesture& g, Room&) { g.getRenderOptions().getDopplerValue().set(99.0f); }},
    };
    for (const Change& change : changes) {
        // A new room and gesture for each change keep the edits from adding up, which could hide
        // an input that has no effect.
        Room otherRoom(std::make_unique<test::FakeJsonSerializer>());
        Gesture other("Bee", 60);
        other.getSoundfileValue().set(storedSound);
        otherRoom.getWidthValue().set(6.0f);
        otherRoom.getHeightValue().set(3.0f);
        otherRoom.getDepthValue().set(5.0f);
        otherRoom.getAbsorptionValue().set(0.0f);
        // Confirms that the copy matches the fixture before the edit. Otherwise the names would
        // differ anyway and the check after the edit would prove nothing.
        ASSERT_EQ(generator.makeBinauralizedFileName(other, otherRoom), name());
        change.apply(other, otherRoom);
        EXPECT_NE(generator.makeBinauralizedFileName(other, otherRoom), name()) << change.what;
    }
}

TEST_F(BinauralizedNameTest, ValuesThatAreNoRenderInputKeepTheName) {
    // Taken before the edits. They are then applied together and compared once, so a failure does
    // not tell which of them leaked into the hash.
    const std::string before = name();
    gesture.getNameValue().set("Wasp");
    gesture.getColorValue().set("ff112233");
    gesture.getMixer().getGainValue().set(-6.0f);
    gesture.getMixer().getLowValue().set(3.0f);
    gesture.getMixer().getSendValue().set(-12.0f);
    room.getNameValue().set("Hall");
    room.getMasterGainValue().set(-3.0f);
    room.getHFDampingValue().set(0.1f);
    room.getScatteringValue().set(0.9f);
    room.getRT60Value().set(2.5f);
    EXPECT_EQ(name(), before);
}

TEST_F(BinauralizedNameTest, TheSignOfAZeroIsHashedExceptForTheAbsorptionCondition) {
    // Varies only trim start and absorption; the other arguments repeat the fixture's values and
    // defaults. The first expectation below confirms this by matching name().
    const auto nameWith = [this](float trimStart, float absorption) {
        return generator.makeBinauralizedFileName(storedSound, 60, trimStart, 1.0f, 0.0f, 0.0f,
                                                  makeInitialTrajectory(), makeInitialMotion(),
                                                  makeInitialStereoWidth(), 6.0f, 3.0f, 5.0f,
                                                  absorption, RenderOptionsData{});
    };
    EXPECT_EQ(nameWith(0.0f, 0.0f), name());
    // 0.0f and -0.0f compare equal but differ in their sign bit, and the hash works on bytes, so
    // the names differ.
    EXPECT_NE(nameWith(-0.0f, 0.0f), name());
    // -0 absorption compares equal to 0, so the group stays out.
    EXPECT_EQ(nameWith(0.0f, -0.0f), name());
    // Dry names hash the trim start by its bytes as well, with the same effect.
    EXPECT_NE(generator.makeDryFileName(storedSound, 60, -0.0f, 1.0f, 0.0f, 0.0f),
              generator.makeDryFileName(storedSound, 60, 0.0f, 1.0f, 0.0f, 0.0f));
}

TEST_F(BinauralizedNameTest, ACurveSetBackToItsDefaultGivesTheNameOfAnUneditedGesture) {
    const std::string unedited = name();

    // The curve's shape is unchanged, but the list of nodes is what gets compared with the
    // default, not the values along the line.
    gesture.getMotionValue().set({{0.0f, 0.0f}, {0.5f, 0.5f}, {1.0f, 1.0f}});
    EXPECT_NE(name(), unedited) << "a third node on the default line still counts as an edit";
    gesture.getMotionValue().set(makeInitialMotion());
    EXPECT_EQ(name(), unedited);

    // The same holds for a width of 0 throughout: a third node is enough to count as an edit.
    gesture.getStereoWidthValue().set({{0.0f, 0.0f}, {0.5f, 0.0f}, {1.0f, 0.0f}});
    EXPECT_NE(name(), unedited);
    gesture.getStereoWidthValue().set(makeInitialStereoWidth());
    EXPECT_EQ(name(), unedited);
}

TEST_F(BinauralizedNameTest, DopplerAwayFromAndBackToItsDefaultAddsAndRemovesTheOptionsGroup) {
    const std::string unedited = name();
    gesture.getRenderOptions().getDopplerValue().set(99.0f);
    // Stored now because name() will give a different result once the value is back at 100.
    const std::string edited = name();
    EXPECT_NE(edited, unedited);
    // 100 is the default. Returning to it removes the whole options group from the hash, leaving
    // no trace of the edit.
    gesture.getRenderOptions().getDopplerValue().set(100.0f);
    EXPECT_EQ(name(), unedited);
}

TEST_F(BinauralizedNameTest, DryAndBinauralizedNamesOfTheSameInputsDiffer) {
    // The arguments repeat the fixture's sound, key, trim and fades. If the names were equal, the
    // dry and the binauralized version of one sound would claim the same file name.
    EXPECT_NE(name(), generator.makeDryFileName(storedSound, 60, 0.0f, 1.0f, 0.0f, 0.0f));
}

} // namespace
} // namespace tk::qel::core
