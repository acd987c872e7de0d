// Paints every widget of the kit, in each of its states, into one PNG, with
// no display: the sheet for looking at the widgets side by side.
//
// Usage: qel_contact_sheet <output.png>   (--help: this line)

#include <string>

#include <juce_gui_basics/juce_gui_basics.h>

#include "tools/contact_sheet/ContactSheetSections.h"
#include "tools/tool_arguments/OutputPlace.h"
#include "tools/tool_arguments/PictureFile.h"
#include "uicore/style/Font.h"

// Checks the arguments before JUCE starts, so a status from the check ends the program with
// nothing painted. argv[1] is read only after that.
int main(int argc, char** argv) {
    if (const auto status = tk::tools::checkOutput(
            argc, argv, "<output.png>",
            "Paints every widget of the kit, in each of its states, into one PNG, with no display.",
            tk::tools::OutputKind::File))
        return *status;
    // Declared ahead of the image and fonts, so it is destroyed after them.
    juce::ScopedJuceInitialiser_GUI gui;
    using namespace tk::tools;

    constexpr int kTitleHeight = 30;
    constexpr int kGap = 12;
    // With the two sections this gives 12 + (30 + 1205 + 12) + (30 + 2400 + 12) = 3701 px.
    int height = kGap;
    for (const auto& section : kContactSheetSections)
        height += kTitleHeight + section.height + kGap;

    juce::Image sheet(juce::Image::ARGB, kContactSheetWidth, height, true);
    {
        // The inner scope ends the drawing context before the image is written.
        juce::Graphics g(sheet);
        g.fillAll(juce::Colour(0xFF0B0F16));
        int y = kGap;
        for (const auto& section : kContactSheetSections) {
            auto font = tk::uicore::getRobotoCondensed();
            font.setHeight(20.0f);
            g.setFont(font);
            g.setColour(juce::Colours::white);
            g.drawText(section.title, 12, y, kContactSheetWidth - 24, kTitleHeight,
                       juce::Justification::centredLeft, false);
            y += kTitleHeight;
            const juce::Rectangle<int> area(0, y, kContactSheetWidth, section.height);
            // Restores the clip at the end of each turn; otherwise the next title and section
            // would fall outside this section's area.
            juce::Graphics::ScopedSaveState state(g);
            g.reduceClipRegion(area);
            section.paint(g, area);
            y += section.height + kGap;
        }
    }

    // An absolute path is taken as it is, a relative one from the working directory.
    const juce::File out =
        juce::File::getCurrentWorkingDirectory().getChildFile(juce::String::fromUTF8(argv[1]));
    return tk::tools::writePicture(sheet, out) ? 0 : 1;
}
