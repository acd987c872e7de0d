/*
 * Turns JUCE's paint, font and layout callbacks for stock widgets into one flat look. The
 * constructor fills the colour table, and the label, slider and title bar code reads it back with
 * findColour, so a colour set on a single widget wins over the table. Button plates start from the
 * colour JUCE passes in and are then tinted for hover and press and faded when disabled. Text
 * comes from one shared font, and the title bar resizes its own copy of it. For document windows
 * JUCE asks for the buttons first and then has them positioned, so both steps must agree on which
 * buttons may be absent.
 */
#include "plugin/ui/editor/QelLookAndFeel.h"

#include <algorithm>
#include <cmath>

#include "plugin/ui/editor/InsetBounds.h"
#include "plugin/ui/editor/Style.h"
#include "uicore/buttons/DisabledOpacity.h"
#include "uicore/buttons/GlyphButtons.h"
#include "uicore/style/Font.h"

namespace tk::qel {

namespace {

// The alpha JUCE's own drawButtonText gives a disabled button's text.
constexpr float kJuceDisabledTextAlpha = 0.5f;

// One radius for button plates, labels and their borders, so that neighbouring widgets have
// matching corners.
constexpr float kLookCornerRadius = 4.0f;
// The tints are fractions of the way from the plate's colour to the accent, not alphas.
constexpr float kDownTint = 0.45f;
constexpr float kHoverTint = 0.25f;
constexpr float kTrackThickness = 3.0f;
constexpr float kThumbSize = 11.0f;
constexpr std::uint32_t kTextHighlight = 0x593A6AD8; // accent at alpha 0.35

// Multiplies the alpha a colour already has instead of replacing it, so a transparent colour stays
// transparent: 255 at factor 0.5 gives 128, and 0 stays 0. The cast to uint8 matters, because
// withAlpha also has a float overload that expects 0 to 1.
juce::Colour withAlphaScaled(juce::Colour colour, float factor) {
    const auto alpha = std::min(255, static_cast<int>(std::lround(colour.getAlpha() * factor)));
    return colour.withAlpha(static_cast<juce::uint8>(alpha));
}

bool isHorizontal(juce::Slider::SliderStyle style) {
    return style == juce::Slider::LinearHorizontal || style == juce::Slider::LinearBar ||
           style == juce::Slider::TwoValueHorizontal || style == juce::Slider::ThreeValueHorizontal;
}

bool isVertical(juce::Slider::SliderStyle style) {
    return style == juce::Slider::LinearVertical || style == juce::Slider::LinearBarVertical ||
           style == juce::Slider::TwoValueVertical || style == juce::Slider::ThreeValueVertical;
}

} // namespace

// These calls replace the defaults the LookAndFeel_V4 constructor has just set. They are what a
// widget falls back to when no colour has been set on it.
QelLookAndFeel::QelLookAndFeel() {
    const auto c = [](std::uint32_t argb) { return juce::Colour(argb); };
    setColour(juce::ResizableWindow::backgroundColourId, c(style::appBackground));
    setColour(juce::TextButton::buttonColourId, c(style::panelFill));
    setColour(juce::TextButton::buttonOnColourId, c(style::selectedFill));
    setColour(juce::TextButton::textColourOffId, c(style::textPrimary));
    setColour(juce::TextButton::textColourOnId, c(style::textPrimary));
    setColour(juce::Label::textColourId, c(style::textPrimary));
    // A default-constructed Colour is fully transparent, so the fill in drawLabel shows only for
    // labels that are given a background of their own.
    setColour(juce::Label::backgroundColourId, juce::Colour());
    setColour(juce::ToggleButton::textColourId, c(style::textPrimary));
    setColour(juce::ToggleButton::tickColourId, c(style::accentBright));
    setColour(juce::ToggleButton::tickDisabledColourId, c(style::panelBorder));
    setColour(juce::TextEditor::backgroundColourId, c(style::insetWell));
    setColour(juce::TextEditor::textColourId, c(style::textPrimary));
    setColour(juce::TextEditor::outlineColourId, c(style::panelBorder));
    setColour(juce::TextEditor::focusedOutlineColourId, c(style::accent));
    setColour(juce::TextEditor::highlightColourId, c(kTextHighlight));
    setColour(juce::TextEditor::highlightedTextColourId, c(style::textPrimary));
    setColour(juce::CaretComponent::caretColourId, c(style::accentBright));
    setColour(juce::Slider::backgroundColourId, c(style::insetWell));
    setColour(juce::Slider::trackColourId, c(style::accent));
    setColour(juce::Slider::thumbColourId, c(style::accentBright));
    setColour(juce::Slider::textBoxTextColourId, c(style::textPrimary));
    setColour(juce::Slider::textBoxBackgroundColourId, c(style::panelFill));
    setColour(juce::Slider::textBoxOutlineColourId, c(style::panelBorder));
    setColour(juce::Slider::rotarySliderFillColourId, c(style::controlWell));
    setColour(juce::Slider::rotarySliderOutlineColourId, c(style::iconFrame));
    setColour(juce::ComboBox::backgroundColourId, c(style::panelFill));
    setColour(juce::ComboBox::textColourId, c(style::textPrimary));
    setColour(juce::ComboBox::outlineColourId, c(style::panelBorder));
    setColour(juce::ComboBox::arrowColourId, c(style::textSecondary));
    setColour(juce::ComboBox::buttonColourId, c(style::panelFill));
    setColour(juce::PopupMenu::backgroundColourId, c(style::panelFill));
    setColour(juce::PopupMenu::textColourId, c(style::textPrimary));
    setColour(juce::PopupMenu::highlightedBackgroundColourId, c(style::selectedFill));
    setColour(juce::PopupMenu::highlightedTextColourId, c(style::textPrimary));
    setColour(juce::DocumentWindow::textColourId, c(style::textPrimary));
    setColour(juce::ScrollBar::thumbColourId, c(style::accent));
    setColour(juce::ScrollBar::trackColourId, c(style::panelBorder));
}

void QelLookAndFeel::drawButtonBackground(juce::Graphics& g, juce::Button& button,
                                          const juce::Colour& backgroundColour, bool highlighted,
                                          bool down) {
    // A button sitting directly in a DocumentWindow is a title bar button. It takes the colour
    // drawDocumentWindowTitleBar fills the bar with, so at rest its plate blends in whatever
    // colour JUCE passed.
    auto base = dynamic_cast<juce::DocumentWindow*>(button.getParentComponent()) != nullptr
                    ? juce::Colour(style::controlWell)
                    : backgroundColour;
    // Pressed wins over hovered when both are set. For a panelFill plate the red channel goes from
    // 20 towards the accent's 58: about 30 on hover and 37 when pressed.
    if (highlighted || down)
        base = base.interpolatedWith(juce::Colour(style::accent), down ? kDownTint : kHoverTint);
    const float opacity = button.isEnabled() ? 1.0f : uicore::kDisabledOpacity;

    const auto area = insetBounds(button);
    g.setColour(withAlphaScaled(base, opacity));
    g.fillRoundedRectangle(area, kLookCornerRadius);
    g.setColour(withAlphaScaled(
        juce::Colour(highlighted || down ? style::accent : style::panelBorder), opacity));
    g.drawRoundedRectangle(area, kLookCornerRadius, 1.0f);
}

// Enabled text goes straight to JUCE and needs no layer. For disabled text the two fades multiply:
// a target opacity of 0.4 would need a layer at 0.8, since 0.8 × 0.5 = 0.4. A layer can only fade,
// so this holds for targets up to 0.5.
void QelLookAndFeel::drawButtonText(juce::Graphics& g, juce::TextButton& button, bool highlighted,
                                    bool down) {
    if (button.isEnabled()) {
        LookAndFeel_V4::drawButtonText(g, button, highlighted, down);
        return;
    }
    // JUCE draws a disabled button's text at half its alpha; the layer takes
    // it down to the opacity of the plate.
    g.beginTransparencyLayer(uicore::kDisabledOpacity / kJuceDisabledTextAlpha);
    LookAndFeel_V4::drawButtonText(g, button, highlighted, down);
    // Has to pair with the begin above, or later drawing would land in the faded layer.
    g.endTransparencyLayer();
}

// The height argument is ignored, so button text keeps the shared font's size however tall the
// button is.
juce::Font QelLookAndFeel::getTextButtonFont(juce::TextButton&, int) {
    return uicore::getRobotoCondensed();
}

// JUCE measures menu items with this font as well as drawing them, so changing it also changes the
// width of menus.
juce::Font QelLookAndFeel::getPopupMenuFont() {
    return uicore::getRobotoCondensed();
}

juce::Font QelLookAndFeel::getComboBoxFont(juce::ComboBox&) {
    return uicore::getRobotoCondensed();
}

void QelLookAndFeel::drawLabel(juce::Graphics& g, juce::Label& label) {
    const auto area = insetBounds(label);
    g.setColour(label.findColour(juce::Label::backgroundColourId));
    g.fillRoundedRectangle(area, kLookCornerRadius);

    // During editing the label's TextEditor shows the text, and drawing it here too would leave a
    // second copy behind it. The background and outline are still drawn.
    if (!label.isBeingEdited()) {
        const auto font = getLabelFont(label);
        g.setColour(withAlphaScaled(label.findColour(juce::Label::textColourId),
                                    label.isEnabled() ? 1.0f : 0.5f));
        g.setFont(font);
        const auto textArea = getLabelBorderSize(label).subtractedFrom(label.getLocalBounds());
        // Allows as many whole lines as fit: a 40 pixel area with a 15 pixel font gives 2. An area
        // lower than one line would give 0, so the minimum of 1 keeps the text drawn.
        const auto lines = std::max(
            1, static_cast<int>(static_cast<float>(textArea.getHeight()) / font.getHeight()));
        g.drawFittedText(label.getText(), textArea, label.getJustificationType(), lines,
                         label.getMinimumHorizontalScale());
    }

    g.setColour(label.findColour(juce::Label::outlineColourId));
    g.drawRoundedRectangle(area, kLookCornerRadius, 1.0f);
}

// sliderPos is a pixel position in the same coordinates as x and y, not the slider's value. Styles
// that are neither horizontal nor vertical, such as the rotary ones, are left to JUCE.
void QelLookAndFeel::drawLinearSlider(juce::Graphics& g, int x, int y, int width, int height,
                                      float sliderPos, float minSliderPos, float maxSliderPos,
                                      juce::Slider::SliderStyle sliderStyle, juce::Slider& slider) {
    const bool horizontal = isHorizontal(sliderStyle);
    if (!horizontal && !isVertical(sliderStyle)) {
        juce::LookAndFeel_V4::drawLinearSlider(g, x, y, width, height, sliderPos, minSliderPos,
                                               maxSliderPos, sliderStyle, slider);
        return;
    }

    const auto fx = static_cast<float>(x);
    const auto fy = static_cast<float>(y);
    const auto fw = static_cast<float>(width);
    const auto fh = static_cast<float>(height);
    const auto half = kTrackThickness * 0.5f;
    // The track is centred across the slider: with y 0 and height 20 a horizontal one covers 8.5
    // to 11.5. Half its thickness also serves as corner radius, which makes the ends round.
    const auto track = horizontal
                           ? juce::Rectangle<float>(fx, fy + fh * 0.5f - half, fw, kTrackThickness)
                           : juce::Rectangle<float>(fx + fw * 0.5f - half, fy, kTrackThickness, fh);
    g.setColour(slider.findColour(juce::Slider::backgroundColourId));
    g.fillRoundedRectangle(track, half);

    // The filled part runs from the low end to sliderPos. On a vertical slider that end is the
    // bottom, so for a track from 0 to 100 and sliderPos 30 the fill starts at 30 and is 70 high.
    // The max with 0 prevents a negative size when sliderPos lies beyond the low end.
    const auto value =
        horizontal
            ? juce::Rectangle<float>(std::min(sliderPos, track.getX()), track.getY(),
                                     std::max(sliderPos - track.getX(), 0.0f), track.getHeight())
            : juce::Rectangle<float>(track.getX(), sliderPos, track.getWidth(),
                                     std::max(track.getBottom() - sliderPos, 0.0f));
    g.setColour(slider.findColour(juce::Slider::trackColourId));
    g.fillRoundedRectangle(value, half);

    // Drawn last, so that the thumb covers the edge of the fill. It reaches 5.5 pixels to each
    // side of sliderPos, and so past the track when it stands at an end.
    const auto thumbCentre = horizontal ? juce::Point<float>(sliderPos, track.getCentreY())
                                        : juce::Point<float>(track.getCentreX(), sliderPos);
    g.setColour(slider.findColour(juce::Slider::thumbColourId));
    g.fillEllipse(juce::Rectangle<float>(kThumbSize, kThumbSize).withCentre(thumbCentre));
}

// JUCE builds the label and only its font is changed here. The slider that asked for the label
// takes ownership of it.
juce::Label* QelLookAndFeel::createSliderTextBox(juce::Slider& slider) {
    auto* box = juce::LookAndFeel_V4::createSliderTextBox(slider);
    const auto& font = uicore::getRobotoCondensed();
    if (box->getFont() != font) {
        box->setFont(font);
        box->repaint();
    }
    return box;
}

void QelLookAndFeel::drawDocumentWindowTitleBar(juce::DocumentWindow& window, juce::Graphics& g,
                                                int w, int h, int titleSpaceX, int titleSpaceW,
                                                const juce::Image* icon, bool drawTitleTextOnLeft) {
    if (w <= 0 || h <= 0)
        return;

    g.fillAll(juce::Colour(style::controlWell));

    // A copy, so setting the height leaves the shared font as it is. A 30 pixel bar gives 18 pixel
    // text.
    auto font = uicore::getRobotoCondensed();
    font.setHeight(static_cast<float>(h) * 0.6f);
    g.setFont(font);

    const auto fontHeight = static_cast<int>(font.getHeight());
    // Scales the icon to the text height and adds 4 pixels of spacing: a 32 × 32 icon beside 18
    // pixel text takes 22. The height check avoids a division by zero, and 0 means no icon.
    const int iconWidth = icon != nullptr && icon->getHeight() > 0
                              ? icon->getWidth() * fontHeight / icon->getHeight() + 4
                              : 0;
    const auto name = window.getName();
    // Icon and name are measured and limited as one block, so a long name is cut short before it
    // runs under the buttons.
    const int textWidth = std::min(
        static_cast<int>(std::ceil(font.getStringWidthFloat(name))) + iconWidth, titleSpaceW);

    int textX = titleSpaceX;
    // Centres the block on the whole window, then moves it into the title space. With w 400, a
    // block of 100 and a space of 200 starting at 10, the centred 150 becomes 110. The max keeps
    // the upper bound from falling below the lower one, which std::clamp requires.
    if (!drawTitleTextOnLeft)
        textX = std::clamp((w - textWidth) / 2, titleSpaceX,
                           std::max(titleSpaceX, titleSpaceX + titleSpaceW - textWidth));

    // The icon keeps its proportions and is never enlarged. Being centred, it has the spare 4
    // pixels split between its two sides.
    if (icon != nullptr && iconWidth > 0)
        g.drawImageWithin(
            *icon, textX, (h - fontHeight) / 2, iconWidth, fontHeight,
            juce::RectanglePlacement::centred | juce::RectanglePlacement::onlyReduceInSize, false);

    g.setColour(window.findColour(juce::DocumentWindow::textColourId));
    g.drawText(name, textX + iconWidth, 0, textWidth - iconWidth, h,
               juce::Justification::centredLeft, true);
}

// The window that asks owns the returned button. Types other than close and minimise get null, so
// a window that requests a maximise button has none, and positionDocumentWindowButtons skips it.
juce::Button* QelLookAndFeel::createDocumentWindowButton(int buttonType) {
    if (buttonType == juce::DocumentWindow::closeButton)
        return new uicore::CloseButton();
    if (buttonType == juce::DocumentWindow::minimiseButton) {
        auto* button = new uicore::MinusButton();
        button->setShape(uicore::IconButton::Shape::roundedSquare);
        return button;
    }
    return nullptr;
}

void QelLookAndFeel::positionDocumentWindowButtons(juce::DocumentWindow& window, int, int, int,
                                                   int titleBarH, juce::Button* minimiseButton,
                                                   juce::Button* maximiseButton,
                                                   juce::Button* closeButton,
                                                   bool positionTitleBarButtonsOnLeft) {
    // Buttons are squares with 4 pixels between them, and the outermost ends 8 pixels from the
    // window's edge on either side. A 30 pixel bar on a 400 wide window gives 22 pixel buttons at
    // x 370, 344 and so on leftwards.
    const int side = titleBarH - 8;
    const int step = titleBarH - 4;
    int x = positionTitleBarButtonsOnLeft ? 8 : window.getWidth() - titleBarH;
    // Starts at the edge with the close button and works inwards. x moves only for buttons that
    // exist, so a missing one leaves no gap.
    for (auto* button : {closeButton, maximiseButton, minimiseButton}) {
        if (button == nullptr)
            continue;
        button->setBounds(x, 6, side, side);
        x += positionTitleBarButtonsOnLeft ? step : -step;
    }
}

} // namespace tk::qel
