/*
 * Builds the font from bytes embedded in the program and holds it in a function-local static, so
 * later calls return the same object.
 */
#include "uicore/style/Font.h"

#include <BinaryData.h>

namespace tk::uicore {

const juce::Font& getRobotoCondensed() {
    static const juce::Font font{juce::Typeface::createSystemTypefaceFor(
        BinaryData::RobotoCondensed_ttf,
        static_cast<std::size_t>(BinaryData::RobotoCondensed_ttfSize))};
    return font;
}

} // namespace tk::uicore
