#pragma once

#include <array>

#include <juce_gui_basics/juce_gui_basics.h>

// The sections of the contact sheet, painted one below the other. Each
// section is a painter function in a file of its own; to add one, declare its
// painter here and append it to kContactSheetSections.
namespace tk::tools {

struct ContactSheetSection {
    const char* title;
    int height; // pixels below the title bar
    void (*paint)(juce::Graphics& g, juce::Rectangle<int> area);
};

// Icon buttons, knob, combo box, label, spinner, progress bar, level
// indicator, colour palette and the head mesh.
void paintWidgetKitSection(juce::Graphics& g, juce::Rectangle<int> area);

// The on-screen keyboard in every decoration and window position, and the
// three waveform widgets drawn from a real-sounding phrase.
void paintKeyboardWaveformSection(juce::Graphics& g, juce::Rectangle<int> area);

inline constexpr std::array kContactSheetSections{
    ContactSheetSection{"Widget kit: buttons, controls, palette, head mesh", 1205,
                        &paintWidgetKitSection},
    ContactSheetSection{"Widget kit: keyboard and waveforms", 2400, &paintKeyboardWaveformSection},
};

inline constexpr int kContactSheetWidth = 1100;

} // namespace tk::tools
