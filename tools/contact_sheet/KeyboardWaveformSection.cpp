// The keyboard and waveform section: the sheet painted from a synthesised
// plucked phrase, so the waveform widgets show a real-sounding signal.
#include "tools/contact_sheet/ContactSheetSections.h"
#include "tools/contact_sheet/KeyboardWaveformSheet.h"
#include "tools/contact_sheet/PluckedPhrase.h"

namespace tk::tools {

void paintKeyboardWaveformSection(juce::Graphics& g, juce::Rectangle<int> area) {
    const juce::Image sheet = drawKeyboardWaveformSheet(synthesisePluckedPhrase());
    g.drawImageAt(sheet, area.getX(), area.getY());
}

} // namespace tk::tools
