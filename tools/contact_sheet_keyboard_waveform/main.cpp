// Writes the keyboard and waveform section of the widget kit's contact sheet
// to a PNG (default /tmp/contact_sheet_2.png, or the path given). Headless.
#include "tools/contact_sheet_keyboard_waveform/KeyboardWaveformSheet.h"
#include "tools/contact_sheet_keyboard_waveform/PluckedPhrase.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <iostream>

int main(int argc, char** argv) {
    const juce::ScopedJuceInitialiser_GUI juceScope;
    const juce::File target(argc > 1 ? juce::String(argv[1])
                                     : juce::String("/tmp/contact_sheet_2.png"));
    const auto image = tk::tools::drawKeyboardWaveformSheet(tk::tools::synthesisePluckedPhrase());

    target.deleteFile();
    juce::FileOutputStream out(target);
    juce::PNGImageFormat png;
    if (!out.openedOk() || !png.writeImageToStream(image, out)) {
        std::cerr << "cannot write " << target.getFullPathName() << "\n";
        return 1;
    }
    std::cout << target.getFullPathName() << "\n";
    return 0;
}
