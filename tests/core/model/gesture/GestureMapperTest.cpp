/*
 * Checks the conversion between a live gesture, whose settings are values that can be set one by
 * one, and a plain record of the same settings. The round-trip tests push a record through
 * fromData and toData and compare the outcome with the input, by equality or bit by bit. They
 * start from fullRecord, so that a dropped or swapped setting shows up. Other tests pin the record
 * itself: its defaults, its equality and its access to mix values by parameter.
 */
#include "core/curves/Curves.h"
#include "core/factory/IModelFactory.h"
#include "core/model/gesture/Gesture.h"
#include "core/model/gesture/GestureSettings.h"
#include "core/model/gesture/IGestureMapper.h"
#include "support/FloatBits.h"
#include "support/core/SettingValuesOfTheirOwn.h"

#include <gtest/gtest.h>

#include <functional>
#include <limits>

namespace tk::qel::core {
namespace {

class GestureMapperTest : public ::testing::Test {
protected:
    std::unique_ptr<IGestureMapper> mapper = modelFactory().createGestureMapper();
};

// Builds a node at a fixed height of 0.1 with its two handles 0.1 to either side along x. The last
// flag stays false.
TrajectoryNode node(float x, float z, bool inCustomised = false) {
    return TrajectoryNode{
        {x, 0.1f, z}, {x - 0.1f, 0.1f, z}, {x + 0.1f, 0.1f, z}, inCustomised, false};
}

// Every setting at a value of its own, walking the declarations, so that a
// setting declared later is in it too; curves with customised handles.
GestureData fullRecord() {
    auto data = test::recordOfOwnValues<GestureData>(kGestureSettings);
    // The curves are filled in after the walk. Only the first node has a customised handle and the
    // widths lie on both sides of zero, so a lost flag or sign would show.
    data.trajectory = {node(-0.5f, -0.5f, true), node(0.5f, 0.25f)};
    data.motion = {{0.0f, 0.0f}, {0.3f, 0.7f}, {1.0f, 1.0f}};
    data.stereoWidth = {{0.0f, 30.0f}, {1.0f, -45.0f}};
    return data;
}

TEST_F(GestureMapperTest, ADefaultRecordHoldsTheDocumentedDefaults) {
    const GestureData data;
    EXPECT_EQ(data.name, "");
    EXPECT_EQ(data.key, 0);
    EXPECT_EQ(data.mix, (std::array<float, 5>{}));
    // Unlike the other two curves, the trajectory defaults to empty; fromData puts the initial
    // trajectory in its place, as the next test shows.
    EXPECT_TRUE(data.trajectory.empty());
    EXPECT_EQ(data.motion, makeInitialMotion());
    EXPECT_EQ(data.stereoWidth, makeInitialStereoWidth());
    EXPECT_EQ(data.soundfile, "");
    EXPECT_EQ(data.color, "ff9e9e9e");
    EXPECT_EQ(data.trimStart, 0.0f);
    EXPECT_EQ(data.trimEnd, 1.0f);
    EXPECT_EQ(data.fadeIn, 0.0f);
    EXPECT_EQ(data.fadeOut, 0.0f);
    EXPECT_EQ(data.renderOptions, (RenderOptionsData{true, true, true, false, false, 100.0f}));
}

TEST_F(GestureMapperTest, ADefaultRecordGivesAGestureEqualToANewOne) {
    const auto gesture = mapper->fromData(GestureData());
    const Gesture fresh("", 0);
    auto expected = mapper->toData(fresh);
    EXPECT_EQ(mapper->toData(*gesture), expected);
    EXPECT_EQ(gesture->getTrajectoryValue().get(), makeInitialTrajectory());
    EXPECT_EQ(gesture->getAudioCache(), nullptr);
}

TEST_F(GestureMapperTest, AFullRecordSurvivesTheRoundTripUnchanged) {
    const auto data = fullRecord();
    const auto gesture = mapper->fromData(data);
    // The round trip alone would still pass if both directions swapped the same two settings, so
    // the walk below also compares the gesture itself with the record.
    EXPECT_EQ(mapper->toData(*gesture), data);
    // Each value of the gesture is its own setting's.
    forEachSetting(kGestureSettings, [&](const auto& setting) {
        EXPECT_EQ(setting.valueOf(*gesture).get(), setting.slotOf(data)) << setting.key;
    });
    // The raster follows the trajectory that was set.
    EXPECT_EQ(gesture->getTrajectoryRaster().points.size(),
              rasterize(data.trajectory).points.size());
    EXPECT_EQ(gesture->getTrajectoryRaster().totalLength, rasterize(data.trajectory).totalLength);
}

TEST_F(GestureMapperTest, EmptyCurvesComeBackAsTheInitialCurves) {
    auto data = fullRecord();
    data.trajectory.clear();
    data.motion.clear();
    data.stereoWidth.clear();
    const auto gesture = mapper->fromData(data);
    const auto back = mapper->toData(*gesture);
    EXPECT_EQ(back.trajectory, makeInitialTrajectory());
    EXPECT_EQ(back.motion, makeInitialMotion());
    EXPECT_EQ(back.stereoWidth, makeInitialStereoWidth());
    // The raster has to follow the substituted trajectory too and not the empty one of the record.
    EXPECT_EQ(gesture->getTrajectoryRaster().points, rasterize(makeInitialTrajectory()).points);

    // Only the curves are replaced in the expectation, so every other setting has to come back as
    // it was put in.
    auto expected = data;
    expected.trajectory = makeInitialTrajectory();
    expected.motion = makeInitialMotion();
    expected.stereoWidth = makeInitialStereoWidth();
    EXPECT_EQ(back, expected);
}

TEST_F(GestureMapperTest, ToDataReadsTheCurrentValuesOfAGesture) {
    Gesture gesture("g", 60);
    // The constructor arguments are overwritten here, so the record shows whether toData reads the
    // current values.
    gesture.getNameValue().set("renamed");
    gesture.getKeyValue().set(70);
    gesture.getMixer().getLowValue().set(-6.0f);
    gesture.getSegment().getFadeOutValue().set(0.25f);
    gesture.getColorValue().set("");
    gesture.getRenderOptions().getDirectValue().set(false);
    const auto data = mapper->toData(gesture);
    EXPECT_EQ(data.name, "renamed");
    EXPECT_EQ(data.key, 70);
    EXPECT_EQ(data.getMixValue(MixParameter::Low), -6.0f);
    EXPECT_EQ(data.fadeOut, 0.25f);
    EXPECT_EQ(data.color, "");
    EXPECT_FALSE(data.renderOptions.direct);
    EXPECT_EQ(data.trajectory, makeInitialTrajectory());
}

TEST_F(GestureMapperTest, SignedZerosAndAwkwardFloatsComeBackBitForBit) {
    // Cache file names hash raw float bits, so -0 must not turn into +0 on
    // the way through a gesture (a value treats them as equal).
    GestureData data = fullRecord();
    data.mix = {-0.0f, 1e-7f, 0.1f, 1e6f, -0.0f};
    data.trajectory = {TrajectoryNode{
        {-0.0f, -0.0f, -0.5f}, {-0.0f, 0.0f, -0.5f}, {0.0f, -0.0f, -0.5f}, false, false}};
    data.motion = {{-0.0f, -0.0f}, {1.0f, 1.0f}};
    data.stereoWidth = {{-0.0f, -0.0f}, {1.0f, -0.0f}};
    data.trimStart = -0.0f;
    // A fade starts at 0, which equals -0 in a comparison, so a plain set can look like no change
    // and lose the sign.
    data.fadeIn = -0.0f;
    data.fadeOut = 1e-7f;
    data.renderOptions.doppler = -0.0f;
    const auto back = mapper->toData(*mapper->fromData(data));
    // Record equality would accept +0 for -0, so the raw bits are compared instead.
    EXPECT_EQ(test::floatBits(back), test::floatBits(data));
}

TEST_F(GestureMapperTest, RecordsDifferingInOneDetailAreUnequal) {
    const auto base = fullRecord();
    // Each change touches one detail of a new copy, down to a single handle coordinate, a flag or
    // a trailing space in the name, so an equality that skips such a field is caught.
    std::vector<std::function<void(GestureData&)>> changes{
        [](GestureData& d) { d.setMixValue(MixParameter::Send, -11.0f); },
        [](GestureData& d) { d.trajectory[1].handleInCustomised = true; },
        [](GestureData& d) { d.trajectory[0].handleOut.z += 0.01f; },
        [](GestureData& d) { d.motion.pop_back(); },
        [](GestureData& d) { d.stereoWidth[1].width = 0.0f; },
        [](GestureData& d) { d.color = "FF112233"; },
        [](GestureData& d) { d.name += " "; },
        [](GestureData& d) { d.key = 43; },
        [](GestureData& d) { d.soundfile.clear(); },
        [](GestureData& d) { d.trimEnd = 1.0f; },
        [](GestureData& d) { d.renderOptions.doppler = 37.0f; },
        [](GestureData& d) { d.fadeIn = std::numeric_limits<float>::quiet_NaN(); },
    };
    for (std::size_t i = 0; i < changes.size(); ++i) {
        auto changed = base;
        changes[i](changed);
        // Both operators are tested, since one could be right while the other is wrong.
        EXPECT_NE(changed, base) << "change " << i;
        EXPECT_FALSE(changed == base) << "change " << i;
    }
    // A second build equals the first, which shows that the differences above come from the change
    // and not from fullRecord varying between calls.
    EXPECT_EQ(fullRecord(), base);
    auto nan = base;
    nan.trimStart = std::numeric_limits<float>::quiet_NaN();
    // NaN is unequal to itself, and so is a record that holds one. A caller that looks for changes
    // by comparing such records will see one each time.
    EXPECT_NE(nan, nan);
}

TEST_F(GestureMapperTest, MixValuesAreReadAndWrittenByParameter) {
    GestureData data;
    data.mix = {1.0f, 2.0f, 3.0f, 4.0f, 5.0f};
    // Send is the last slot, so only the 5 becomes -12 and the other four values keep their
    // places.
    data.setMixValue(MixParameter::Send, -12.0f);
    EXPECT_EQ(data.getMixValue(MixParameter::Send), -12.0f);
    EXPECT_EQ(data.mix, (std::array<float, 5>{1.0f, 2.0f, 3.0f, 4.0f, -12.0f}));
    // The enumerators must match the array order, from Gain in slot 0 to High in slot 3; a
    // reordered one would read another parameter's value.
    const std::pair<MixParameter, float> order[] = {{MixParameter::Gain, 1.0f},
                                                    {MixParameter::Low, 2.0f},
                                                    {MixParameter::Mid, 3.0f},
                                                    {MixParameter::High, 4.0f}};
    for (const auto& [parameter, value] : order)
        EXPECT_EQ(data.getMixValue(parameter), value);
}

} // namespace
} // namespace tk::qel::core
