// The editor's look and feel: its 37 stock colour settings and the flat
// drawing of stock widgets in their states, checked with pixel probes.
#include <gtest/gtest.h>

#include <vector>

#include "plugin/ui/editor/QelLookAndFeel.h"
#include "plugin/ui/editor/Style.h"
#include "support/uicore/WidgetImages.h"
#include "uicore/buttons/DisabledOpacity.h"
#include "uicore/buttons/GlyphButtons.h"
#include "uicore/style/Font.h"

namespace tk::qel {
namespace {

using uicore::test::near;
using uicore::test::paintToImage;

juce::Colour c(std::uint32_t argb) {
    return juce::Colour(argb);
}

TEST(QelLookAndFeel, SetsTheThirtySevenStockColours) {
    struct Case {
        int id;
        int expectedId;
        std::uint32_t argb;
    };
    const std::vector<Case> cases{
        {juce::ResizableWindow::backgroundColourId, 0x1005700, style::appBackground},
        {juce::TextButton::buttonColourId, 0x1000100, style::panelFill},
        {juce::TextButton::buttonOnColourId, 0x1000101, style::selectedFill},
        {juce::TextButton::textColourOffId, 0x1000102, style::textPrimary},
        {juce::TextButton::textColourOnId, 0x1000103, style::textPrimary},
        {juce::Label::textColourId, 0x1000281, style::textPrimary},
        {juce::Label::backgroundColourId, 0x1000280, 0x00000000},
        {juce::ToggleButton::textColourId, 0x1006501, style::textPrimary},
        {juce::ToggleButton::tickColourId, 0x1006502, style::accentBright},
        {juce::ToggleButton::tickDisabledColourId, 0x1006503, style::panelBorder},
        {juce::TextEditor::backgroundColourId, 0x1000200, style::insetWell},
        {juce::TextEditor::textColourId, 0x1000201, style::textPrimary},
        {juce::TextEditor::outlineColourId, 0x1000205, style::panelBorder},
        {juce::TextEditor::focusedOutlineColourId, 0x1000206, style::accent},
        {juce::TextEditor::highlightColourId, 0x1000202, 0x593A6AD8},
        {juce::TextEditor::highlightedTextColourId, 0x1000203, style::textPrimary},
        {juce::CaretComponent::caretColourId, 0x1000204, style::accentBright},
        {juce::Slider::backgroundColourId, 0x1001200, style::insetWell},
        {juce::Slider::trackColourId, 0x1001310, style::accent},
        {juce::Slider::thumbColourId, 0x1001300, style::accentBright},
        {juce::Slider::textBoxTextColourId, 0x1001400, style::textPrimary},
        {juce::Slider::textBoxBackgroundColourId, 0x1001500, style::panelFill},
        {juce::Slider::textBoxOutlineColourId, 0x1001700, style::panelBorder},
        {juce::Slider::rotarySliderFillColourId, 0x1001311, style::controlWell},
        {juce::Slider::rotarySliderOutlineColourId, 0x1001312, style::iconFrame},
        {juce::ComboBox::backgroundColourId, 0x1000B00, style::panelFill},
        {juce::ComboBox::textColourId, 0x1000A00, style::textPrimary},
        {juce::ComboBox::outlineColourId, 0x1000C00, style::panelBorder},
        {juce::ComboBox::arrowColourId, 0x1000E00, style::textSecondary},
        {juce::ComboBox::buttonColourId, 0x1000D00, style::panelFill},
        {juce::PopupMenu::backgroundColourId, 0x1000700, style::panelFill},
        {juce::PopupMenu::textColourId, 0x1000600, style::textPrimary},
        {juce::PopupMenu::highlightedBackgroundColourId, 0x1000900, style::selectedFill},
        {juce::PopupMenu::highlightedTextColourId, 0x1000800, style::textPrimary},
        {juce::DocumentWindow::textColourId, 0x1005701, style::textPrimary},
        {juce::ScrollBar::thumbColourId, 0x1000400, style::accent},
        {juce::ScrollBar::trackColourId, 0x1000401, style::panelBorder},
    };
    ASSERT_EQ(cases.size(), 37u);
    const QelLookAndFeel lookAndFeel;
    for (const auto& entry : cases) {
        SCOPED_TRACE(juce::String::toHexString(entry.expectedId).toStdString());
        EXPECT_EQ(entry.id, entry.expectedId);
        EXPECT_TRUE(lookAndFeel.isColourSpecified(entry.id));
        EXPECT_EQ(lookAndFeel.findColour(entry.id).getARGB(), entry.argb);
    }
}

// A text button's fill and outline in its four states, probed inside the
// fill and on the outline.
TEST(QelLookAndFeel, TextButtonStatesAreFlatTintedAndOutlined) {
    QelLookAndFeel lookAndFeel;
    juce::Component parent;
    parent.setBounds(0, 0, 80, 30);
    juce::TextButton button;
    button.setBounds(0, 0, 80, 30);
    parent.addAndMakeVisible(button);
    button.setLookAndFeel(&lookAndFeel);

    const auto fill = c(style::panelFill);
    const auto accent = c(style::accent);
    struct Case {
        const char* state;
        bool highlighted;
        bool down;
        bool enabled;
        juce::Colour inside;
        juce::Colour outline;
    };
    const std::vector<Case> cases{
        {"normal", false, false, true, fill, c(style::panelBorder)},
        {"hover", true, false, true, fill.interpolatedWith(accent, 0.25f), accent},
        {"down", false, true, true, fill.interpolatedWith(accent, 0.45f), accent},
        // As an unavailable icon button: plate and border alike.
        {"disabled", false, false, false, fill.withAlpha(uicore::kDisabledOpacity),
         c(style::panelBorder).withAlpha(uicore::kDisabledOpacity)},
    };
    for (const auto& entry : cases) {
        SCOPED_TRACE(entry.state);
        parent.setEnabled(entry.enabled); // disabled through the parent counts
        juce::Image image(juce::Image::ARGB, 80, 30, true);
        juce::Graphics g(image);
        lookAndFeel.drawButtonBackground(g, button, fill, entry.highlighted, entry.down);
        EXPECT_TRUE(near(image.getPixelAt(20, 15), entry.inside))
            << image.getPixelAt(20, 15).toDisplayString(true);
        EXPECT_TRUE(near(image.getPixelAt(40, 0), entry.outline, 40))
            << image.getPixelAt(40, 0).toDisplayString(true);
    }
    button.setLookAndFeel(nullptr);
    parent.removeAllChildren();
}

TEST(QelLookAndFeel, LinearSliderTrackValueAndThumb) {
    QelLookAndFeel lookAndFeel;
    juce::Slider slider(juce::Slider::LinearHorizontal, juce::Slider::NoTextBox);
    slider.setLookAndFeel(&lookAndFeel);
    const auto draw = [&](float pos) {
        juce::Image image(juce::Image::ARGB, 200, 20, true);
        juce::Graphics g(image);
        lookAndFeel.drawLinearSlider(g, 0, 0, 200, 20, pos, 0.0f, 200.0f,
                                     juce::Slider::LinearHorizontal, slider);
        return image;
    };
    const auto atMin = draw(0.0f);
    EXPECT_TRUE(near(atMin.getPixelAt(100, 10), c(style::insetWell))) << "no value part";
    EXPECT_TRUE(near(atMin.getPixelAt(2, 10), c(style::accentBright), 30)) << "thumb at start";

    const auto atMid = draw(100.0f);
    EXPECT_TRUE(near(atMid.getPixelAt(50, 10), c(style::accent)));
    EXPECT_TRUE(near(atMid.getPixelAt(150, 10), c(style::insetWell)));
    EXPECT_TRUE(near(atMid.getPixelAt(100, 10), c(style::accentBright)));
    EXPECT_EQ(atMid.getPixelAt(50, 2).getAlpha(), 0) << "the track is 3 px thin";
    EXPECT_TRUE(near(atMid.getPixelAt(100, 6), c(style::accentBright), 60)) << "11 px thumb";
    slider.setLookAndFeel(nullptr);
}

TEST(QelLookAndFeel, LabelDrawsTransparentBackgroundAndAlwaysItsOutline) {
    QelLookAndFeel lookAndFeel;
    juce::Label label("l", "");
    label.setBounds(0, 0, 60, 20);
    label.setLookAndFeel(&lookAndFeel);
    label.setColour(juce::Label::outlineColourId, c(style::guide));
    const auto image = paintToImage(label);
    EXPECT_EQ(image.getPixelAt(30, 10).getAlpha(), 0);
    EXPECT_TRUE(near(image.getPixelAt(30, 0), c(style::guide), 40));

    label.setText("Hello", juce::dontSendNotification);
    label.setEnabled(false);
    const auto disabled = paintToImage(label);
    int maxAlpha = 0;
    for (int y = 3; y < 17; ++y) // inside the rounded outline
        for (int x = 3; x < 57; ++x)
            maxAlpha = std::max<int>(maxAlpha, disabled.getPixelAt(x, y).getAlpha());
    EXPECT_GT(maxAlpha, 0);
    EXPECT_LE(maxAlpha, 130) << "disabled text at half alpha";
    label.setLookAndFeel(nullptr);
}

TEST(QelLookAndFeel, TitleBarFillsOnlyWithASizeAndButtonsSitInARow) {
    QelLookAndFeel lookAndFeel;
    juce::DocumentWindow window(
        "", c(style::appBackground),
        juce::DocumentWindow::closeButton | juce::DocumentWindow::minimiseButton, false);
    window.setLookAndFeel(&lookAndFeel);
    window.setBounds(0, 0, 400, 300);

    juce::Image image(juce::Image::ARGB, 400, 30, true);
    {
        juce::Graphics g(image);
        lookAndFeel.drawDocumentWindowTitleBar(window, g, 0, 30, 0, 400, nullptr, false);
    }
    EXPECT_EQ(image.getPixelAt(10, 10).getAlpha(), 0) << "zero width draws nothing";
    {
        juce::Graphics g(image);
        lookAndFeel.drawDocumentWindowTitleBar(window, g, 400, 30, 0, 400, nullptr, false);
    }
    EXPECT_EQ(image.getPixelAt(10, 10), c(style::controlWell)) << "an empty name still fills";

    std::unique_ptr<juce::Button> close(
        lookAndFeel.createDocumentWindowButton(juce::DocumentWindow::closeButton));
    std::unique_ptr<juce::Button> minimise(
        lookAndFeel.createDocumentWindowButton(juce::DocumentWindow::minimiseButton));
    EXPECT_NE(dynamic_cast<uicore::CloseButton*>(close.get()), nullptr);
    ASSERT_NE(dynamic_cast<uicore::MinusButton*>(minimise.get()), nullptr);
    EXPECT_EQ(static_cast<uicore::IconButton*>(minimise.get())->getShape(),
              uicore::IconButton::Shape::roundedSquare);
    EXPECT_EQ(lookAndFeel.createDocumentWindowButton(juce::DocumentWindow::maximiseButton),
              nullptr);

    lookAndFeel.positionDocumentWindowButtons(window, 0, 0, 400, 30, minimise.get(), nullptr,
                                              close.get(), false);
    EXPECT_EQ(close->getBounds(), juce::Rectangle<int>(370, 6, 22, 22));
    EXPECT_EQ(minimise->getBounds(), juce::Rectangle<int>(344, 6, 22, 22));
    lookAndFeel.positionDocumentWindowButtons(window, 0, 0, 400, 30, minimise.get(), nullptr,
                                              close.get(), true);
    EXPECT_EQ(close->getBounds(), juce::Rectangle<int>(8, 6, 22, 22));
    EXPECT_EQ(minimise->getBounds(), juce::Rectangle<int>(34, 6, 22, 22));
    window.setLookAndFeel(nullptr);
}

TEST(QelLookAndFeel, FontsAreTheSharedFontAndSectionTitlesAreKernedSecondaryText) {
    QelLookAndFeel lookAndFeel;
    juce::TextButton button;
    EXPECT_EQ(lookAndFeel.getTextButtonFont(button, 80), uicore::getRobotoCondensed());
    EXPECT_EQ(lookAndFeel.getPopupMenuFont(), uicore::getRobotoCondensed());

    juce::Label title;
    title.setJustificationType(juce::Justification::centredRight);
    style::styleSectionTitle(title);
    EXPECT_NEAR(title.getFont().getExtraKerningFactor(), 1.0f / 9.0f, 1e-6f);
    EXPECT_EQ(title.getFont().getTypefaceName(), uicore::getRobotoCondensed().getTypefaceName());
    EXPECT_EQ(title.findColour(juce::Label::textColourId), c(style::textSecondary));
    EXPECT_EQ(title.getJustificationType(), juce::Justification::centredRight);
}

} // namespace
} // namespace tk::qel
