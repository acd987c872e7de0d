/*
 * Both popups open asynchronously and return at once, so a chosen file arrives later on the
 * message thread. The file chooser is held as a member because it must stay alive until its dialog
 * finishes, while the call-out box takes ownership of the palette.
 */
#include "plugin/ui/gesturelist/NativeGestureCardPopups.h"

namespace tk::qel {

void NativeGestureCardPopups::chooseSoundfile(std::function<void(const juce::File&)> chosen) {
    // Replacing the chooser closes the one still open without calling it.
    chooser_ = std::make_unique<juce::FileChooser>("Select a soundfile", juce::File(),
                                                   "*.wav;*.aiff;*.aif", true);
    chooser_->launchAsync(juce::FileBrowserComponent::openMode |
                              juce::FileBrowserComponent::canSelectFiles,
                          [chosen = std::move(chosen)](const juce::FileChooser& chooser) {
                              // Stays a default File when the results are empty, as on a cancel,
                              // or hold no local file; `chosen` is called in those cases too.
                              juce::File file;
                              for (const auto& url : chooser.getURLResults())
                                  if (url.isLocalFile()) {
                                      file = url.getLocalFile();
                                      break;
                                  }
                              if (chosen)
                                  chosen(file);
                          });
}

void NativeGestureCardPopups::showColourPalette(std::unique_ptr<uicore::ColorPalette> palette,
                                                juce::Rectangle<int> screenArea) {
    juce::CallOutBox::launchAsynchronously(std::move(palette), screenArea, nullptr);
}

} // namespace tk::qel
