#pragma once

#include <cstdint>
#include <string>

namespace tk::qel::core {

// A colour of the 3D scene: four bytes in the order alpha, red, green, blue
// (as the 32-bit value 0xAARRGGBB carries them).
struct Color {
    std::uint8_t alpha = 0;
    std::uint8_t red = 0;
    std::uint8_t green = 0;
    std::uint8_t blue = 0;

    bool operator==(const Color&) const = default;
};

// 0xAARRGGBB -> colour.
Color makeColorFromArgb(std::uint32_t argb);
// The hexadecimal digits of the text, read as 0xAARRGGBB; every other
// character is skipped and more than eight digits leave the last eight, so
// "#FF00FF00" is opaque green and "" transparent black.
Color makeColorFromArgbString(const std::string& text);

// One channel as a fraction: byte / 255.
float floatAlpha(Color colour);
float floatRed(Color colour);
float floatGreen(Color colour);
float floatBlue(Color colour);

// The alpha scaled by `factor`, rounded to the nearest integer (halves away
// from zero) and limited to 0..255; red, green and blue kept.
Color withMultipliedAlpha(Color colour, float factor);

// a at t <= 0, b at t >= 1; between them every channel moves by
// floor((b - a) × w / 256) with w = t × 255 rounded, in integers, so t = 0.5
// gives the midpoint rounded down and t just below 1 stops up to one step
// short of b.
Color interpolated(Color a, Color b, float t);

} // namespace tk::qel::core
