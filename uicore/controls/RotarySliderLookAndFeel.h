#pragma once

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstddef>
#include <string>
#include <utility>

#include <juce_gui_basics/juce_gui_basics.h>

#include "uicore/style/Font.h"

namespace tk::uicore {

// The knob's look: a flat round plate with an outline, a thin pointer from
// 55 % of the radius to the rim, and the value (with an optional unit) printed
// inside the plate. Drawing is split into three virtual steps so that a
// derived look can replace one and keep the others; the steps read the state
// that drawRotarySlider stores for the knob being drawn. Each knob owns its
// own instance, so two knobs never share that state. [message thread]
class RotarySliderLookAndFeel : public juce::LookAndFeel_V4 {
public:
    RotarySliderLookAndFeel(std::size_t decimals, std::string unit)
        : decimals_(decimals)
        , unit_(std::move(unit)) {}

    void drawRotarySlider(juce::Graphics& g, int x, int y, int width, int height,
                          float sliderPosProportional, float rotaryStartAngle, float rotaryEndAngle,
                          juce::Slider& slider) override {
        radius_ = static_cast<float>(std::min(width / 2, height / 2)) - 4.0f;
        centreX_ = static_cast<float>(x) + 0.5f * static_cast<float>(width);
        centreY_ = static_cast<float>(y) + 0.5f * static_cast<float>(height);
        startAngle_ = rotaryStartAngle;
        endAngle_ = rotaryEndAngle;
        angle_ = rotaryStartAngle + sliderPosProportional * (rotaryEndAngle - rotaryStartAngle);
        value_ = static_cast<float>(slider.getValue());
        plateFill_ = slider.findColour(juce::Slider::rotarySliderFillColourId);
        plateOutline_ = slider.findColour(juce::Slider::rotarySliderOutlineColourId);
        pointer_ = slider.findColour(juce::Slider::thumbColourId);
        text_ = slider.findColour(juce::Slider::textBoxTextColourId);
        drawRotaryPlate(g);
        drawRotaryPointer(g);
        drawRotaryLabel(g);
    }

    virtual void drawRotaryPlate(juce::Graphics& g) {
        const auto square = plateSquare();
        g.setColour(plateFill_);
        g.fillEllipse(square);
        g.setColour(plateOutline_);
        g.drawEllipse(square, 1.0f);
    }

    virtual void drawRotaryPointer(juce::Graphics& g) {
        const float c = std::cos(angle_ - juce::MathConstants<float>::halfPi);
        const float s = std::sin(angle_ - juce::MathConstants<float>::halfPi);
        g.setColour(pointer_);
        g.drawLine(centreX_ + 0.55f * radius_ * c, centreY_ + 0.55f * radius_ * s,
                   centreX_ + radius_ * c, centreY_ + radius_ * s, 1.4f);
    }

    virtual void drawRotaryLabel(juce::Graphics& g) {
        auto font = getRobotoCondensed();
        font.setHeight(11.0f);
        g.setFont(font);
        g.setColour(text_);
        g.drawText(juce::String::fromUTF8(valueText().c_str()), plateSquare(),
                   juce::Justification::centred, false);
    }

    // The printed value: fixed-point, `decimals` digits after the point,
    // rounded to nearest, never an exponent; a negative value that rounds to
    // zero keeps its sign ("-0"). The unit follows after one space.
    std::string valueText() const {
        char buffer[64];
        auto [end, error] =
            std::to_chars(buffer, buffer + sizeof buffer, value_, std::chars_format::fixed,
                          static_cast<int>(std::min<std::size_t>(decimals_, 9)));
        std::string text = error == std::errc() ? std::string(buffer, end) : std::string();
        if (!unit_.empty())
            text += " " + unit_;
        return text;
    }

    float getRadius() const noexcept { return radius_; }
    juce::Point<float> getCentre() const noexcept { return {centreX_, centreY_}; }
    float getAngle() const noexcept { return angle_; }

protected:
    juce::Rectangle<float> plateSquare() const {
        return {centreX_ - radius_, centreY_ - radius_, 2.0f * radius_, 2.0f * radius_};
    }

    std::size_t decimals_;
    std::string unit_;
    float radius_ = 0.0f;
    float centreX_ = 0.0f;
    float centreY_ = 0.0f;
    float startAngle_ = 0.0f;
    float endAngle_ = 0.0f;
    float angle_ = 0.0f;
    float value_ = 0.0f;
    juce::Colour plateFill_;
    juce::Colour plateOutline_;
    juce::Colour pointer_;
    juce::Colour text_;
};

} // namespace tk::uicore
