#pragma once

#include <cstdint>

namespace juce {
class Colour;
class Label;
} // namespace juce

// The views' dark palette. The colours are plain ARGB integers known at
// compile time, so no view, and not the 3D scene on the OpenGL render thread,
// can see one uninitialised whatever the order of static initialisation; a
// view turns one into a juce::Colour where it draws or sets it. [any thread]
namespace tk::qel::style {

inline constexpr std::uint32_t appBackground = 0xFF0D1016;
inline constexpr std::uint32_t headerBar = 0xFF1A2029;
inline constexpr std::uint32_t panelFill = 0xFF141821;
inline constexpr std::uint32_t panelBorder = 0xFF3D4A5E;
inline constexpr std::uint32_t insetWell = 0xFF080B10;
inline constexpr std::uint32_t selectedFill = 0xFF182338;
inline constexpr std::uint32_t selectedStroke = 0xFF3A6AD8;
inline constexpr std::uint32_t accent = 0xFF3A6AD8;
inline constexpr std::uint32_t accentBright = 0xFF7EC8FF;
inline constexpr std::uint32_t waveformCyan = 0xFF3FB0D8;
inline constexpr std::uint32_t waveformTrace = 0xFF465262;
inline constexpr std::uint32_t textPrimary = 0xFFCCD4DE;
inline constexpr std::uint32_t textSecondary = 0xFF75818F;
inline constexpr std::uint32_t textHint = 0xFF525C68;
inline constexpr std::uint32_t iconFrame = 0xFF2E3949;
inline constexpr std::uint32_t viewFrame = 0xFF28313F;
inline constexpr std::uint32_t curve = 0xFFE4ECF4;
inline constexpr std::uint32_t guide = 0xFF27303E;
inline constexpr std::uint32_t controlWell = 0xFF0D1118;
// The one alarm colour: something the user made failed (a render).
inline constexpr std::uint32_t fault = 0xFFE0605A;
// The only translucent colour: the backdrop behind dialogs and overlays.
inline constexpr std::uint32_t overlayDim = 0xCC0D1016;
inline constexpr std::uint32_t whiteKey = 0xFFE9E9EC;
inline constexpr std::uint32_t blackKey = 0xFF1A1A1D;
inline constexpr std::uint32_t keySeparator = 0xFFBCBCC2;
inline constexpr std::uint32_t keyLabel = 0xFF888888;

// The contrast ratio of two opaque colours by their relative luminance
// (sRGB), from 1 (equal) to 21 (black on white). Small text wants at least
// kReadableContrast against what lies behind it. [any thread]
inline constexpr float kReadableContrast = 4.5f;
float contrastRatio(juce::Colour a, juce::Colour b);

// `text`, lightened towards white only as far as it needs to reach
// kReadableContrast on `background`; unchanged when it already does.
// [any thread]
juce::Colour readableOn(juce::Colour text, juce::Colour background);

// The one heading look: the shared font with a little extra kerning, in
// textSecondary. Size, justification and text stay as the caller set them.
// [message thread]
void styleSectionTitle(juce::Label& label);

} // namespace tk::qel::style
