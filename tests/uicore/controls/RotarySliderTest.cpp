/*
 * Checks the rotary knob through what its look and feel reports and paints. Each test sets up a
 * knob and gives it a size; those that read radius, centre, angle or value text paint it to an
 * image first and then ask the look and feel. Pixel probes use colours chosen so that one part of
 * the knob stands out, with the value text made transparent to keep it out of the way.
 */
#include <cmath>
#include <string>

#include <gtest/gtest.h>

#include "support/uicore/WidgetImages.h"
#include "uicore/controls/RotarySlider.h"
#include "uicore/controls/RotarySliderLookAndFeel.h"

namespace tk::uicore {
namespace {

using Knob = RotarySlider<RotarySliderLookAndFeel>;
constexpr float kPi = juce::MathConstants<float>::pi;

TEST(RotarySlider, IsARotaryKnobWithoutTextBox) {
    Knob knob("gain", 0, "dB");
    EXPECT_EQ(knob.getName(), "gain");
    EXPECT_EQ(knob.getSliderStyle(), juce::Slider::Rotary);
    EXPECT_EQ(knob.getTextBoxPosition(), juce::Slider::NoTextBox);
    EXPECT_EQ(&knob.getLookAndFeel(), &knob.getKnobLookAndFeel());
}

// The radius is half the shorter side less 4 px, rounded down: 60 gives 30 - 4 = 26, 47 gives 19
// and 9 gives 0. The centre is not rounded, so odd sizes keep their half pixel.
TEST(RotarySlider, RadiusAndCentreFollowTheBounds) {
    struct Case {
        int w, h;
        float radius, cx, cy;
    };
    for (const auto& c : {Case{60, 60, 26.0f, 30.0f, 30.0f}, Case{61, 47, 19.0f, 30.5f, 23.5f},
                          Case{9, 9, 0.0f, 4.5f, 4.5f}}) {
        SCOPED_TRACE(::testing::Message() << c.w << "x" << c.h);
        Knob knob("knob", 0, "");
        knob.setSize(c.w, c.h);
        test::paintToImage(knob);
        EXPECT_FLOAT_EQ(knob.getKnobLookAndFeel().getRadius(), c.radius);
        EXPECT_FLOAT_EQ(knob.getKnobLookAndFeel().getCentre().x, c.cx);
        EXPECT_FLOAT_EQ(knob.getKnobLookAndFeel().getCentre().y, c.cy);
    }
}

// Angles run clockwise from straight up, from 1.2 pi to 2.8 pi over the range, so the middle value
// gives 1.2 pi + 0.8 pi = 2 pi.
TEST(RotarySlider, PointerAngleAndPixels) {
    struct Case {
        double value;
        float angle;
        const char* where;
    };
    const Case cases[] = {{0.0, 1.2f * kPi, "down-left"},
                          {50.0, 2.0f * kPi, "straight up"},
                          {100.0, 2.8f * kPi, "down-right"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.where);
        Knob knob("knob", 0, "");
        knob.setRange(0.0, 100.0);
        knob.setValue(c.value, juce::dontSendNotification);
        // Red is left to the pointer alone: the plate is black and the text invisible, so a red
        // pixel can only come from the pointer.
        knob.setColour(juce::Slider::thumbColourId, juce::Colours::red);
        knob.setColour(juce::Slider::rotarySliderFillColourId, juce::Colours::black);
        knob.setColour(juce::Slider::textBoxTextColourId, juce::Colours::transparentBlack);
        knob.setSize(60, 60);
        const auto image = test::paintToImage(knob);
        EXPECT_NEAR(knob.getKnobLookAndFeel().getAngle(), c.angle, 1e-5);
        // On the pointer, 80 % of the radius out; none at 30 % (it starts at 55 %).
        auto at = [&](float fraction) {
            // Sine goes to x and cosine is subtracted from y because zero points up and y grows
            // downwards. For value 0 at 0.8 of the radius this gives about (17.8, 46.8), down and
            // to the left of the centre.
            return juce::Point<float>(30.0f + fraction * 26.0f * std::sin(c.angle),
                                      30.0f - fraction * 26.0f * std::cos(c.angle))
                .toInt();
        };
        EXPECT_GT(image.getPixelAt(at(0.8f).x, at(0.8f).y).getRed(), 100);
        EXPECT_LT(image.getPixelAt(at(0.3f).x, at(0.3f).y).getRed(), 30);
    }
}

// The unit follows after a space, and an empty unit adds no space. Rounding keeps the sign, so
// -0.3 without decimals reads "-0".
TEST(RotarySlider, ValueText) {
    struct Case {
        double value;
        std::size_t decimals;
        const char* unit;
        const char* text;
    };
    const Case cases[] = {
        {42.6, 0, "", "43"},
        {42.6, 0, "dB", "43 dB"},
        {-0.3, 0, "", "-0"},
        {-0.3, 0, "%", "-0 %"},
        {3.14159, 2, "", "3.14"},
        {0.0, 1, "", "0.0"},
        {12345678.0, 0, "", "12345678"},
        {-60.0, 0, "dB", "-60 dB"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        Knob knob("knob", c.decimals, c.unit);
        // Has to come before setValue, which clips to the current range; -60 and 12345678 would
        // not survive JUCE's default range.
        knob.setRange(-1.0e8, 1.0e8);
        knob.setValue(c.value, juce::dontSendNotification);
        knob.setSize(60, 60);
        test::paintToImage(knob);
        EXPECT_EQ(knob.getKnobLookAndFeel().valueText(), c.text);
    }
}

TEST(RotarySlider, ColoursSetOnTheKnobWin) {
    Knob knob("knob", 0, "");
    knob.setSize(60, 60);
    knob.setColour(juce::Slider::rotarySliderFillColourId, juce::Colours::blue);
    knob.setColour(juce::Slider::rotarySliderOutlineColourId, juce::Colours::lime);
    knob.setColour(juce::Slider::textBoxTextColourId, juce::Colours::transparentBlack);
    const auto image = test::paintToImage(knob);
    // Plate fill between label and rim; outline on the rim (radius 26).
    EXPECT_TRUE(test::near(image.getPixelAt(30, 48), juce::Colours::blue));
    EXPECT_GT(image.getPixelAt(30, 56).getGreen(), 100);
    // Outside the plate nothing.
    EXPECT_EQ(image.getPixelAt(1, 1).getAlpha(), 0);
}

} // namespace
} // namespace tk::uicore
