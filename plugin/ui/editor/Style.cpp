/*
 * Measures contrast by decoding sRGB channels to linear light and weighting them into a luminance,
 * and uses that measure to lighten text until it is readable; section headings get their font and
 * colour here too.
 */
#include "plugin/ui/editor/Style.h"

#include <algorithm>
#include <cmath>

#include <juce_gui_basics/juce_gui_basics.h>

#include "uicore/style/Font.h"

namespace tk::qel::style {

namespace {
constexpr float kSectionTitleKerning = 1.0f / 9.0f;

// The curve is linear near black: channels up to 10 of 255 take the first branch.
float linear(juce::uint8 channel) {
    const float c = static_cast<float>(channel) / 255.0f;
    return c <= 0.04045f ? c / 12.92f : std::pow((c + 0.055f) / 1.055f, 2.4f);
}

// Alpha is ignored, so a translucent colour must be blended with its backdrop beforehand.
float luminance(juce::Colour colour) {
    return 0.2126f * linear(colour.getRed()) + 0.7152f * linear(colour.getGreen()) +
           0.0722f * linear(colour.getBlue());
}
} // namespace

float contrastRatio(juce::Colour a, juce::Colour b) {
    const float la = luminance(a);
    const float lb = luminance(b);
    return (std::max(la, lb) + 0.05f) / (std::min(la, lb) + 0.05f);
}

juce::Colour readableOn(juce::Colour text, juce::Colour background) {
    // A little above the bar, so that rounding to 8-bit channels never
    // leaves the result just under it.
    constexpr float kTarget = kReadableContrast + 0.25f;
    if (contrastRatio(text, background) >= kTarget)
        return text;
    // Each step starts from the original text, 5% further towards white, so the first hit is the
    // least change. Step 20 is white itself, which is also the result when nothing reaches the
    // target.
    for (int step = 1; step <= 20; ++step) {
        const auto lighter = text.interpolatedWith(juce::Colours::white, 0.05f * step);
        if (contrastRatio(lighter, background) >= kTarget)
            return lighter;
    }
    return juce::Colours::white;
}

void styleSectionTitle(juce::Label& label) {
    auto font = uicore::getRobotoCondensed();
    font.setExtraKerningFactor(kSectionTitleKerning);
    if (label.getFont() != font)
        label.setFont(font);
    label.setColour(juce::Label::textColourId, juce::Colour(textSecondary));
}

} // namespace tk::qel::style
