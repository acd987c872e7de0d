/*
 * Checks how a room starts, how it reads and writes its JSON form, how it clears itself, and how
 * it passes gesture and sample operations on to its parts. The fixture keeps hold of the fake
 * serializer that the room owns, so a test can hand the room a parsed tree or look at the tree it
 * last wrote. Two logging listeners record the order of changes, since observers depend on that
 * order as well as on the final state. Float comparisons go down to the bits where the sign of a
 * zero matters, because -0 and +0 compare equal.
 */
#include "core/model/room/Room.h"
#include "core/curves/Curves.h"
#include "core/factory/IModelFactory.h"
#include "core/model/gesture/Gesture.h"
#include "core/model/gesture/IGestureMapper.h"
#include "core/model/sound/ISamplePool.h"
#include "core/storage/Uuid.h"
#include "support/FloatBits.h"
#include "support/platform/FakeJsonSerializer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace tk::qel::core {
namespace {

using Array = JsonValue::Array;
using Object = JsonValue::Object;
using test::FakeJsonSerializer;

// Records every change of the room's values in the order heard.
class ChangeLog : public IValue<float>::Listener,
                  public IValue<std::string>::Listener,
                  public IValue<std::optional<std::string>>::Listener {
public:
    // Registers with the room for as long as the log lives, so the room has to outlive it. Changes
    // made before this point are not recorded, which is why tests call fill() first.
    explicit ChangeLog(Room& observed)
        : room(observed) {
        room.getNameValue().addListener(this);
        for (auto* value : floats())
            value->addListener(this);
        room.getUuidValue().addListener(this);
    }
    ~ChangeLog() override {
        room.getNameValue().removeListener(this);
        for (auto* value : floats())
            value->removeListener(this);
        room.getUuidValue().removeListener(this);
    }

    // The entry holds the number but not which value sent it, so a test that checks the order has
    // to give the values distinct numbers.
    void valueChanged(float value) override { entries.push_back(std::to_string(value)); }
    void valueChanged(std::string value) override { entries.push_back("name " + value); }
    void valueChanged(std::optional<std::string>) override { entries.push_back("uuid"); }

    // Shared by the constructor and the destructor, so that the values listened to and the values
    // released stay the same set. A float value added to the room has to be added here to be
    // logged.
    std::vector<IValue<float>*> floats() {
        return {&room.getWidthValue(),      &room.getHeightValue(),     &room.getDepthValue(),
                &room.getMasterGainValue(), &room.getAbsorptionValue(), &room.getHFDampingValue(),
                &room.getScatteringValue(), &room.getRT60Value()};
    }

    Room& room;
    std::vector<std::string> entries;
};

class RoomTest : public ::testing::Test {
protected:
    // The room takes ownership of the serializer. The raw pointer is taken before the move and
    // stays valid as long as the room lives.
    RoomTest() {
        auto owned = std::make_unique<FakeJsonSerializer>();
        serializer = owned.get();
        room = std::make_unique<Room>(std::move(owned));
    }

    // Applies a parsed tree as if it came from room.json text.
    bool apply(const JsonValue& root) {
        // Ties the tree to a fixed text. The room then asks for that text and receives the tree,
        // so a test needs no real JSON and no parser.
        serializer->setParseResult("room.json text", root);
        return room->fromJson("room.json text");
    }

    // Uses numbers unlike the initial ones, such as width 20 against 12 and gain -6 against 0, so
    // that a value reset by mistake shows up.
    void fill() {
        room->getNameValue().set("Hall");
        room->getWidthValue().set(20.0f);
        room->getMasterGainValue().set(-6.0f);
        room->addSample({"bee.wav", 48000.0f, "b.wav", 1});
        room->addGesture("one", 60);
        room->addGesture("two", 61);
    }

    FakeJsonSerializer* serializer = nullptr;
    std::unique_ptr<Room> room;
};

// A new room has neither an identifier nor a selected gesture. Both are empty optionals, which is
// distinct from an empty string or index 0.
TEST_F(RoomTest, ANewRoomHasTheDocumentedInitialValues) {
    EXPECT_FALSE(room->getUuidValue().get().has_value());
    EXPECT_EQ(room->getNameValue().get(), "");
    EXPECT_EQ(room->getWidthValue().get(), 12.0f);
    EXPECT_EQ(room->getHeightValue().get(), 12.0f);
    EXPECT_EQ(room->getDepthValue().get(), 12.0f);
    EXPECT_EQ(room->getMasterGainValue().get(), 0.0f);
    EXPECT_EQ(room->getAbsorptionValue().get(), 0.2f);
    EXPECT_EQ(room->getHFDampingValue().get(), 0.4f);
    EXPECT_EQ(room->getScatteringValue().get(), 0.5f);
    EXPECT_EQ(room->getRT60Value().get(), 1.5f);
    EXPECT_EQ(room->getNumGesture(), 0u);
    EXPECT_TRUE(room->getSamples().empty());
    EXPECT_FALSE(room->getSelectedGestureIndexValue().get().has_value());
}

// A key missing from the file leaves its value alone: width and gain keep 20 and -6, and the
// gestures stay. Samples are the exception, as a file without them empties the pool. The single
// log entry shows that the untouched values were not even notified.
TEST_F(RoomTest, AFileWithOnlyANameChangesTheNameEmptiesTheSamplesAndKeepsTheGestures) {
    fill();
    ChangeLog log(*room);
    EXPECT_TRUE(apply(Object{{"name", JsonValue("Cave")}}));
    EXPECT_EQ(log.entries, std::vector<std::string>{"name Cave"});
    EXPECT_EQ(room->getWidthValue().get(), 20.0f);
    EXPECT_EQ(room->getMasterGainValue().get(), -6.0f);
    EXPECT_TRUE(room->getSamples().empty());
    EXPECT_EQ(room->getNumGesture(), 2u);
}

TEST_F(RoomTest, ValuesAreAppliedOneAtATimeInTheirOrderAndTheIdentifierStays) {
    room->getUuidValue().set(std::string("0f1e2d3c-4b5a-4978-a695-a4b3c2d1e0f9"));
    ChangeLog log(*room);
    // The keys are written back to front, so the expected order below cannot come from the order
    // of this list.
    EXPECT_TRUE(apply(Object{
        {"acoustics", Object{{"rt60", JsonValue(2.0)},
                             {"scattering", JsonValue(0.25)},
                             {"hfDamping", JsonValue(0.75)},
                             {"absorption", JsonValue(0.5)}}},
        {"masterGain", JsonValue(-3.0)},
        {"size",
         Object{{"depth", JsonValue(5)}, {"height", JsonValue(4)}, {"width", JsonValue(3)}}},
        {"name", JsonValue("Ordered")},
    }));
    // Name, size, master gain, then acoustics, whatever the order in the file. The numbers are all
    // different, so each entry identifies its value: 3, 4 and 5 are width, height and depth. No
    // "uuid" entry appears, since reading a file leaves the identifier alone.
    EXPECT_EQ(log.entries,
              (std::vector<std::string>{"name Ordered", std::to_string(3.0f), std::to_string(4.0f),
                                        std::to_string(5.0f), std::to_string(-3.0f),
                                        std::to_string(0.5f), std::to_string(0.75f),
                                        std::to_string(0.25f), std::to_string(2.0f)}));
    EXPECT_EQ(room->getUuidValue().get(), std::string("0f1e2d3c-4b5a-4978-a695-a4b3c2d1e0f9"));
}

// An empty list is not the same as a missing one: it removes the gestures, where a file without
// the key keeps them. With nothing left to select, the selection becomes empty too.
TEST_F(RoomTest, AnEmptyGestureListRemovesEveryGesture) {
    fill();
    EXPECT_TRUE(apply(Object{{"gestures", Array{}}}));
    EXPECT_EQ(room->getNumGesture(), 0u);
    EXPECT_FALSE(room->getSelectedGestureIndexValue().get().has_value());
}

TEST_F(RoomTest, TextThatDoesNotParseChangesNothingAndReportsFailure) {
    fill();
    room->getUuidValue().set(generateUuid());
    const auto uuid = room->getUuidValue().get();
    const auto before = room->toJson();
    const auto beforeTree = serializer->lastSerialized();
    // Attached after the identifier is set and the snapshot taken, so an empty log means that the
    // failed read touched none of the observed values.
    ChangeLog log(*room);
    EXPECT_FALSE(room->fromJson("{ not json"));
    EXPECT_TRUE(log.entries.empty());
    EXPECT_EQ(room->getUuidValue().get(), uuid);
    EXPECT_EQ(room->getSamples().size(), 1u);
    EXPECT_EQ(room->getNumGesture(), 2u);
    // Serialises again to refresh the last tree. Without this call the check below would compare
    // the earlier tree with itself.
    room->toJson();
    EXPECT_EQ(serializer->lastSerialized(), beforeTree);
}

TEST_F(RoomTest, ReadingGesturesReplacesThemInFileOrderWithoutClips) {
    fill();
    // Gives the old first gesture a clip. The new first gesture has none after the read, which
    // shows that the gestures were replaced and not updated in place.
    room->getGesture(0).setAudioCache(
        std::make_shared<const AudioClip>(std::vector<std::vector<float>>{{0.1f}}, 48000.0));
    EXPECT_TRUE(
        apply(Object{{"gestures", Array{
                                      Object{{"name", JsonValue("x")},
                                             {"midiNote", JsonValue(70)},
                                             {"soundfile", JsonValue("b.wav")}},
                                      Object{{"name", JsonValue("y")}, {"midiNote", JsonValue(30)}},
                                  }}}));
    // Both gestures are indexed below, so a wrong count has to end the test here.
    ASSERT_EQ(room->getNumGesture(), 2u);
    EXPECT_EQ(room->getGesture(0).getNameValue().get(), "x");
    EXPECT_EQ(room->getGesture(0).getKeyValue().get(), 70);
    EXPECT_EQ(room->getGesture(0).getSoundfileValue().get(), "b.wav");
    EXPECT_EQ(room->getGesture(0).getAudioCache(), nullptr);
    // The second gesture names no colour in the file and gets the one a new gesture starts with.
    EXPECT_EQ(room->getGesture(1).getColorValue().get(), "ff9e9e9e");
    // The keys follow the file, 70 before 30, and are not sorted.
    EXPECT_EQ(room->getGestureKeys(), (std::vector<int>{70, 30}));
}

// What the room holds at each change a clear makes, in the order heard.
class ClearSteps : public IGestureCollection::Listener, public IValue<float>::Listener {
public:
    // Listens to the gesture list and to the master gain. Samples have no listener here, so the
    // moment they go is seen from the counts noted with those two changes.
    explicit ClearSteps(Room& observed)
        : room(observed) {
        room.addListener(this);
        room.getMasterGainValue().addListener(this);
    }
    // Unregisters before the log goes away, so the room has to be alive at this point.
    ~ClearSteps() override {
        room.getMasterGainValue().removeListener(this);
        room.removeListener(this);
    }

    // Ignores the list it is given and asks the room instead, because the log is about what an
    // observer sees in the room at that moment.
    void gesturesChanged(const std::vector<std::unique_ptr<Gesture>>&) override {
        steps.push_back("gestures" + holding());
    }
    void valueChanged(float gain) override {
        steps.push_back("gain " + std::to_string(gain) + holding());
    }

    std::string holding() const {
        return ": " + std::to_string(room.getNumGesture()) + " gestures, " +
               std::to_string(room.getSamples().size()) + " samples";
    }

    Room& room;
    std::vector<std::string> steps;
};

// fill() leaves the gain at -6, so going back to 0 is a real change and gives a step. The first
// step still shows 1 sample and the second shows 0, which places the removal of the samples
// between the two. Name, size, acoustics and identifier survive.
TEST_F(RoomTest, ClearEmptiesGesturesThenSamplesThenSetsTheGainTo0dBAndKeepsTheRest) {
    fill();
    room->getAbsorptionValue().set(0.7f);
    room->getUuidValue().set(generateUuid());
    const auto uuid = room->getUuidValue().get();
    ClearSteps steps(*room);
    room->clear();
    EXPECT_EQ(steps.steps, (std::vector<std::string>{"gestures: 0 gestures, 1 samples",
                                                     "gain 0.000000: 0 gestures, 0 samples"}));
    EXPECT_EQ(room->getNumGesture(), 0u);
    EXPECT_TRUE(room->getSamples().empty());
    EXPECT_EQ(room->getMasterGainValue().get(), 0.0f);
    EXPECT_EQ(room->getNameValue().get(), "Hall");
    EXPECT_EQ(room->getWidthValue().get(), 20.0f);
    EXPECT_EQ(room->getAbsorptionValue().get(), 0.7f);
    EXPECT_EQ(room->getUuidValue().get(), uuid);
}

// Names are compared exactly, so "S.wav" finds nothing. The gesture "b" never gets a sound file
// and is the one counted for the empty name. No sample is added to the pool, so the count comes
// from the gestures alone.
TEST_F(RoomTest, ReferenceCountCountsGesturesSharingAStoredSample) {
    room->addGesture("a", 60);
    room->addGesture("b", 61);
    room->addGesture("c", 62);
    room->getGesture(0).getSoundfileValue().set("s.wav");
    room->getGesture(2).getSoundfileValue().set("s.wav");
    EXPECT_EQ(room->getReferenceCount("s.wav"), 2u);
    EXPECT_EQ(room->getReferenceCount(""), 1u);
    EXPECT_EQ(room->getReferenceCount("S.wav"), 0u);
}

// Values such as 0.1f, 2.2f and 1e-7f have no exact binary form, so a careless conversion to text
// and back would alter their last bits. The negative zeros test the sign, which an ordinary
// comparison would miss.
TEST_F(RoomTest, ARoomSurvivesItsOwnTextBitForBit) {
    room->getNameValue().set("Awkward");
    room->getWidthValue().set(1.0f);
    room->getHeightValue().set(30.0f);
    room->getDepthValue().set(2.2f);
    room->getMasterGainValue().set(-24.0f);
    room->getAbsorptionValue().set(1e-7f);
    room->getHFDampingValue().set(0.1f);
    room->getScatteringValue().set(1.0f);
    room->getRT60Value().set(0.1f);
    room->addSample({"bee.wav", 48000.0f, "b.wav", 1});
    room->addGesture("a", 60);
    room->addGesture("b", 61);
    auto& gesture = room->getGesture(0);
    gesture.getSegment().getTrimStartValue().set(1e-7f);
    gesture.getSegment().getTrimEndValue().set(0.1f);
    gesture.getSegment().getFadeInValue().set(1.0f);
    gesture.getTrajectoryValue().set({TrajectoryNode{
        {-0.0f, 1e-7f, 0.1f}, {-4.0f, -0.0f, -0.5f}, {0.0f, 0.0f, -0.0f}, true, false}});
    gesture.getMotionValue().set({{-0.0f, -0.0f}, {1.0f, 1.0f}});
    gesture.getStereoWidthValue().set({{0.0f, -0.0f}, {1.0f, 0.1f}});
    gesture.getRenderOptions().getDopplerValue().set(0.0f);
    gesture.getMixer().getGainValue().set(-0.0f); // stays +0: a value keeps +0 over -0
    room->getSelectedGestureIndexValue().set(1);

    // Tree and gesture data are captured before the second room writes anything, because its
    // toJson() replaces the last serialised tree.
    const auto text = room->toJson();
    const auto tree = serializer->lastSerialized();
    const auto mapper = modelFactory().createGestureMapper();
    const auto before = mapper->toData(gesture);

    // The second room works through a shared serializer, so it can read the first room's text, and
    // what it writes shows up in the fixture's fake.
    Room other(serializer->share());
    EXPECT_TRUE(other.fromJson(text));
    other.toJson();
    EXPECT_EQ(serializer->lastSerialized(), tree);
    // Compared as bits because == treats -0 and +0 as equal.
    EXPECT_EQ(test::floatBits(mapper->toData(other.getGesture(0))), test::floatBits(before));
    EXPECT_EQ(other.getDepthValue().get(), 2.2f);
    EXPECT_EQ(other.getAbsorptionValue().get(), 1e-7f);
}

// Setting -0 on a value that holds +0 is lost, as the gain in the round trip above shows. Numbers
// read from a file have to keep their sign all the same, the gain included.
TEST_F(RoomTest, NegativeZerosReadFromAFileReachTheGestureIntact) {
    const auto zero = JsonValue(-0.0);
    const auto point = JsonValue(Object{{"x", zero}, {"y", zero}, {"z", zero}});
    ASSERT_TRUE(apply(
        Object{{"gestures",
                Array{Object{
                    {"name", JsonValue("z")},
                    {"midiNote", JsonValue(60)},
                    {"trimStart", zero},
                    {"fadeIn", zero},
                    {"fadeOut", zero},
                    {"gain", zero},
                    {"trajectory",
                     Array{Object{{"position", point}, {"handleIn", point}, {"handleOut", point}}}},
                    {"motion", Array{Object{{"time", zero}, {"position", zero}}}},
                    {"stereoWidth", Array{Object{{"time", zero}, {"width", zero}}}},
                    {"renderOptions", Object{{"doppler", zero}}},
                }}}}));
    const auto data = modelFactory().createGestureMapper()->toData(room->getGesture(0));
    // signbit tells -0 from +0, which a comparison with 0 cannot do.
    EXPECT_TRUE(std::signbit(data.trimStart));
    EXPECT_TRUE(std::signbit(data.fadeIn));
    EXPECT_TRUE(std::signbit(data.fadeOut));
    EXPECT_TRUE(std::signbit(data.getMixValue(MixParameter::Gain)));
    EXPECT_TRUE(std::signbit(data.trajectory[0].position.x));
    EXPECT_TRUE(std::signbit(data.trajectory[0].handleOut.z));
    EXPECT_TRUE(std::signbit(data.motion[0].time));
    EXPECT_TRUE(std::signbit(data.stereoWidth[0].width));
    EXPECT_TRUE(std::signbit(data.renderOptions.doppler));
    // A node with all its points at zero still gives a raster of one point.
    EXPECT_EQ(room->getGesture(0).getTrajectoryRaster().points.size(), 1u);
}

// Calls the room's own methods and looks for the effect in the collection and the pool. The
// addresses are compared so that the room has to return the collection's own list and not a copy.
TEST_F(RoomTest, GestureAndSampleOperationsReachTheCollectionAndThePool) {
    room->addGesture("a", 60);
    room->duplicateGesture(0, "a copy", 61);
    EXPECT_EQ(room->getGestureCollection().getNumGesture(), 2u);
    EXPECT_EQ(&room->getGestures(), &room->getGestureCollection().getGestures());
    room->removeGesture(0);
    // After the removal the copy has moved from index 1 to index 0.
    EXPECT_EQ(room->getGesture(0).getNameValue().get(), "a copy");
    room->addSample({"s", 48000.0f, "s.wav", 2});
    EXPECT_TRUE(room->isStereoSample("s.wav"));
    EXPECT_EQ(room->findSampleChannelCount("s.wav"), 2);
    EXPECT_EQ(room->findSample("s.wav"), room->getSamplePool().findSample("s.wav"));
    room->removeSample("s.wav");
    EXPECT_TRUE(room->getSamples().empty());
}

} // namespace
} // namespace tk::qel::core
