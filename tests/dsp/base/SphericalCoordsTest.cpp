/*
 * Converts points between azimuth, elevation and distance in degrees and x, y, z, and compares the
 * results with known axes and with a round trip. Azimuth 0 lies on +y and grows towards +x;
 * elevation grows towards +z. Results of trigonometry are compared within a tolerance, while
 * points too close to the origin to have a direction must give exact zeros.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "dsp/base/SphericalCoords.h"

namespace tk::dsp {
namespace {

TEST(SphericalCoords, AzimuthNinetyAtDistanceTwoLiesOnPositiveX) {
    const CartesianCoords c = SphericalCoords{90.0f, 0.0f, 2.0f}.toCartesian();
    EXPECT_FLOAT_EQ(c.x, 2.0f);
    EXPECT_NEAR(c.y, 0.0f, 1e-6f);
    EXPECT_NEAR(c.z, 0.0f, 1e-6f);
}

TEST(SphericalCoords, AxesFollowTheLibraryConvention) {
    struct Case {
        SphericalCoords s;
        CartesianCoords expected;
    };
    const Case cases[] = {
        {{0.0f, 0.0f, 1.0f}, {0.0f, 1.0f, 0.0f}},     // front is +y
        {{180.0f, 0.0f, 3.0f}, {0.0f, -3.0f, 0.0f}},  // behind
        {{-90.0f, 0.0f, 1.0f}, {-1.0f, 0.0f, 0.0f}},  // left is -x
        {{0.0f, 90.0f, 1.5f}, {0.0f, 0.0f, 1.5f}},    // up is +z
        {{45.0f, -90.0f, 1.0f}, {0.0f, 0.0f, -1.0f}}, // straight down, any azimuth
    };
    for (const Case& c : cases) {
        const CartesianCoords r = c.s.toCartesian();
        EXPECT_NEAR(r.x, c.expected.x, 1e-6f) << c.s.azimuth << " " << c.s.elevation;
        EXPECT_NEAR(r.y, c.expected.y, 1e-6f) << c.s.azimuth << " " << c.s.elevation;
        EXPECT_NEAR(r.z, c.expected.z, 1e-6f) << c.s.azimuth << " " << c.s.elevation;
    }
}

TEST(SphericalCoords, ConvertingThereAndBackKeepsTheDirection) {
    // The steps stay off the seam and the poles: azimuth ends at 178, and elevation stops at 85
    // either way, because straight up or down has no azimuth to recover.
    for (float azimuth = -179.0f; azimuth <= 180.0f; azimuth += 17.0f) {
        for (float elevation = -85.0f; elevation <= 85.0f; elevation += 10.0f) {
            for (float radius : {0.01f, 1.0f, 37.5f}) {
                const SphericalCoords back =
                    SphericalCoords{azimuth, elevation, radius}.toCartesian().toSpherical();
                EXPECT_NEAR(back.azimuth, azimuth, 2e-3f)
                    << azimuth << " " << elevation << " " << radius;
                EXPECT_NEAR(back.elevation, elevation, 2e-3f)
                    << azimuth << " " << elevation << " " << radius;
                // The bound scales with the distance: 1e-7 at 0.01, but 3.75e-4 at 37.5.
                EXPECT_NEAR(back.radius, radius, radius * 1e-5f);
            }
        }
    }
}

TEST(CartesianCoords, AzimuthIsMeasuredFromPlusYTowardsPlusXWithinPlusMinus180) {
    EXPECT_NEAR((CartesianCoords{1.0f, 0.0f, 0.0f}.toSpherical().azimuth), 90.0f, 1e-4f);
    EXPECT_NEAR((CartesianCoords{-1.0f, 0.0f, 0.0f}.toSpherical().azimuth), -90.0f, 1e-4f);
    // Directly behind, 180 and -180 mean the same direction; with x at positive zero the positive
    // one is expected.
    EXPECT_NEAR((CartesianCoords{0.0f, -1.0f, 0.0f}.toSpherical().azimuth), 180.0f, 1e-4f);
    EXPECT_NEAR((CartesianCoords{0.0f, 0.0f, -2.0f}.toSpherical().elevation), -90.0f, 1e-4f);
}

TEST(CartesianCoords, APointAtTheOriginOrCloserThanAMicrometreIsAllZero) {
    // The limit applies to the distance, not to single coordinates: the third point has two of
    // 4e-7, which makes about 5.7e-7 and is still under 1e-6.
    for (const CartesianCoords c :
         {CartesianCoords{0.0f, 0.0f, 0.0f}, CartesianCoords{5e-7f, 0.0f, 0.0f},
          CartesianCoords{0.0f, -4e-7f, 4e-7f}}) {
        const SphericalCoords s = c.toSpherical();
        EXPECT_EQ(s.azimuth, 0.0f);
        EXPECT_EQ(s.elevation, 0.0f);
        EXPECT_EQ(s.radius, 0.0f);
    }
    EXPECT_GT((CartesianCoords{2e-6f, 0.0f, 0.0f}.toSpherical().radius), 0.0f);
}

} // namespace
} // namespace tk::dsp
