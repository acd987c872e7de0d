/*
 * Pins how a colour is unpacked from a number or from text, turned into fractions, faded and
 * blended. The cases sit at the edges where rounding, clamping or digit counting could slip by
 * one. Expected colours are written as alpha, red, green, blue, and a mismatch is printed through
 * PrintTo in the same order.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "core/model/app/Color.h"

namespace tk::qel::core {

// GoogleTest finds this by argument-dependent lookup, so it must stay in Color's namespace and
// outside the unnamed one. The casts to int print the bytes as numbers instead of characters.
static void PrintTo(const Color& c, std::ostream* os) {
    *os << "argb(" << int(c.alpha) << ", " << int(c.red) << ", " << int(c.green) << ", "
        << int(c.blue) << ")";
}

namespace {

TEST(Color, ArgbValuesSplitIntoAlphaRedGreenAndBlue) {
    EXPECT_EQ(makeColorFromArgb(0x80ff4020u), (Color{0x80, 0xff, 0x40, 0x20}));
}

TEST(Color, ArgbTextReadsItsHexadecimalDigitsAndSkipsEverythingElse) {
    struct Case {
        std::string text;
        Color expected;
    };
    // The last eight digits count: 123456789 reads as 23456789, and the short 7f fills only blue.
    for (const Case& c : {
             Case{"ff9e9e9e", {255, 0x9e, 0x9e, 0x9e}},
             Case{"#FF00FF00", {255, 0, 255, 0}},
             Case{"", {0, 0, 0, 0}},
             Case{"AbCdEf01", {0xab, 0xcd, 0xef, 0x01}},
             Case{"ff-00 zz 11-22", {0xff, 0x00, 0x11, 0x22}},
             Case{"123456789", {0x23, 0x45, 0x67, 0x89}},
             Case{"7f", {0, 0, 0, 0x7f}},
         })
        EXPECT_EQ(makeColorFromArgbString(c.text), c.expected) << '"' << c.text << '"';
}

TEST(Color, ChannelsAsFractionsAreTheByteOver255) {
    const Color c{255, 0, 51, 128};
    EXPECT_EQ(floatAlpha(c), 1.0f);
    EXPECT_EQ(floatRed(c), 0.0f);
    EXPECT_EQ(floatGreen(c), 51.0f / 255.0f);
    EXPECT_EQ(floatBlue(c), 128.0f / 255.0f);
}

TEST(Color, MultipliedAlphaRoundsHalvesAwayFromZeroAndStaysInAByte) {
    struct Case {
        std::uint8_t alpha;
        float factor;
        std::uint8_t expected;
    };
    // 255 × 0.35 = 89.25 gives 89 and 255 × 0.12 = 30.6 gives 31. 1 × 0.5 must give 1, where
    // rounding to even would give 0. 400 and -200 are held at 255 and 0.
    for (const Case& c : {Case{255, 0.35f, 89}, Case{255, 0.12f, 31}, Case{255, 0.55f, 140},
                          Case{255, 0.4f, 102}, Case{1, 0.5f, 1}, Case{3, 0.5f, 2},
                          Case{200, 2.0f, 255}, Case{200, -1.0f, 0}, Case{0, 0.7f, 0}}) {
        const Color result = withMultipliedAlpha({c.alpha, 10, 20, 30}, c.factor);
        EXPECT_EQ(result, (Color{c.expected, 10, 20, 30})) << int(c.alpha) << " × " << c.factor;
    }
}

TEST(Color, InterpolationHitsItsEndsExactlyAndRoundsStepsDown) {
    const Color black{0, 0, 0, 0};
    const Color white{255, 255, 255, 255};
    const Color a{255, 10, 200, 7};
    const Color b{0, 20, 100, 8};
    EXPECT_EQ(interpolated(a, b, 0.0f), a);
    EXPECT_EQ(interpolated(a, b, -3.0f), a);
    EXPECT_EQ(interpolated(a, b, 1.0f), b);
    EXPECT_EQ(interpolated(a, b, 7.0f), b);
    // t = 0.5 is w = 128: the exact midpoint rounded down, either way round.
    EXPECT_EQ(interpolated(a, b, 0.5f), (Color{127, 15, 150, 7}));
    EXPECT_EQ(interpolated(black, white, 0.5f), (Color{127, 127, 127, 127}));
    EXPECT_EQ(interpolated(white, black, 0.5f), (Color{127, 127, 127, 127}));
    // Just below 1 the weight is 255 of 256: one step short of b.
    EXPECT_EQ(interpolated(black, white, 0.999f), (Color{254, 254, 254, 254}));
    // 255 × 1 / 256 is just under 1 and drops to 0, so white reaches black before t reaches 1.
    EXPECT_EQ(interpolated(white, black, 0.999f), (Color{0, 0, 0, 0}));
}

} // namespace
} // namespace tk::qel::core
