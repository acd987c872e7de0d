#include "plugin/ui/editor/Style.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include "uicore/style/Font.h"

namespace tk::qel::style {

namespace {
constexpr float kSectionTitleKerning = 1.0f / 9.0f;
}

void styleSectionTitle(juce::Label& label) {
    auto font = uicore::getRobotoCondensed();
    font.setExtraKerningFactor(kSectionTitleKerning);
    if (label.getFont() != font)
        label.setFont(font);
    label.setColour(juce::Label::textColourId, juce::Colour(textSecondary));
}

} // namespace tk::qel::style
