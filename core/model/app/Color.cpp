/*
 * Converts scene colours between packed 32-bit values, hexadecimal text and channel fractions, and
 * scales or blends them. Blending turns the float position into an integer weight once, then moves
 * the four channels by that same weight.
 */
#include "core/model/app/Color.h"

#include <cmath>

#include "core/storage/HexDigit.h"

namespace tk::qel::core {
namespace {

float fraction(std::uint8_t channel) {
    return static_cast<float>(channel) / 255.0f;
}

// floor(numerator / 256) for either sign.
int floorDiv256(int numerator) {
    // Division of ints truncates toward zero, so negative numerators are rounded down by hand:
    // -32640 gives -(32895 / 256) = -128, not -127.
    return numerator >= 0 ? numerator / 256 : -((-numerator + 255) / 256);
}

// From 0 to 255 at weight 128 the step is 32640 / 256 = 127; from 255 to 0 it is -128, so both
// directions meet at 127.
std::uint8_t interpolatedChannel(std::uint8_t a, std::uint8_t b, int weight) {
    return static_cast<std::uint8_t>(a + floorDiv256((b - a) * weight));
}

} // namespace

Color makeColorFromArgb(std::uint32_t argb) {
    return {
        static_cast<std::uint8_t>(argb >> 24),
        static_cast<std::uint8_t>(argb >> 16),
        static_cast<std::uint8_t>(argb >> 8),
        static_cast<std::uint8_t>(argb),
    };
}

Color makeColorFromArgbString(const std::string& text) {
    std::uint32_t value = 0;
    for (char c : text) {
        const int digit = hexDigitValue(c);
        // Each digit pushes the earlier ones up four bits, so short text fills the low channels:
        // "FF00" is green with alpha 0.
        if (digit >= 0)
            value = (value << 4) | static_cast<std::uint32_t>(digit);
    }
    return makeColorFromArgb(value);
}

float floatAlpha(Color colour) {
    return fraction(colour.alpha);
}

float floatRed(Color colour) {
    return fraction(colour.red);
}

float floatGreen(Color colour) {
    return fraction(colour.green);
}

float floatBlue(Color colour) {
    return fraction(colour.blue);
}

Color withMultipliedAlpha(Color colour, float factor) {
    const float scaled = std::round(factor * static_cast<float>(colour.alpha));
    // Written so that a NaN factor gives 0 rather than an undefined cast.
    if (!(scaled > 0.0f))
        colour.alpha = 0;
    else if (scaled >= 255.0f)
        colour.alpha = 255;
    else
        colour.alpha = static_cast<std::uint8_t>(scaled);
    return colour;
}

Color interpolated(Color a, Color b, float t) {
    if (!(t > 0.0f)) // also a NaN
        return a;
    if (t >= 1.0f)
        return b;
    const int weight = static_cast<int>(std::round(t * 255.0f));
    return {
        interpolatedChannel(a.alpha, b.alpha, weight),
        interpolatedChannel(a.red, b.red, weight),
        interpolatedChannel(a.green, b.green, weight),
        interpolatedChannel(a.blue, b.blue, weight),
    };
}

} // namespace tk::qel::core
