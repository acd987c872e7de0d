#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace tk::qel {

// The look of every stock JUCE widget inside the editor: coloured from the
// view palette and drawn flat with rounded corners, in the shared font. It
// holds no state beyond the colours its constructor sets. [message thread]
class QelLookAndFeel : public juce::LookAndFeel_V4 {
public:
    QelLookAndFeel();

    void drawButtonBackground(juce::Graphics& g, juce::Button& button,
                              const juce::Colour& backgroundColour, bool highlighted,
                              bool down) override;
    // An unavailable text button is drawn as an unavailable icon button is:
    // plate, border and text at uicore::kDisabledOpacity.
    void drawButtonText(juce::Graphics& g, juce::TextButton& button, bool highlighted,
                        bool down) override;
    juce::Font getTextButtonFont(juce::TextButton& button, int buttonHeight) override;
    juce::Font getPopupMenuFont() override;
    juce::Font getComboBoxFont(juce::ComboBox& box) override;
    void drawLabel(juce::Graphics& g, juce::Label& label) override;
    void drawLinearSlider(juce::Graphics& g, int x, int y, int width, int height, float sliderPos,
                          float minSliderPos, float maxSliderPos, juce::Slider::SliderStyle style,
                          juce::Slider& slider) override;
    juce::Label* createSliderTextBox(juce::Slider& slider) override;
    void drawDocumentWindowTitleBar(juce::DocumentWindow& window, juce::Graphics& g, int w, int h,
                                    int titleSpaceX, int titleSpaceW, const juce::Image* icon,
                                    bool drawTitleTextOnLeft) override;
    juce::Button* createDocumentWindowButton(int buttonType) override;
    void positionDocumentWindowButtons(juce::DocumentWindow& window, int titleBarX, int titleBarY,
                                       int titleBarW, int titleBarH, juce::Button* minimiseButton,
                                       juce::Button* maximiseButton, juce::Button* closeButton,
                                       bool positionTitleBarButtonsOnLeft) override;
};

} // namespace tk::qel
