/*
 * Runs the standalone program around one window that keeps its state in the user settings. A
 * request to quit stores the plug-in's state, clears modal windows and calls quit(), after which
 * shutdown() writes the settings out.
 */
#include "plugin/standalone/StandaloneApplication.h"

#include "plugin/platform/desktop/StandaloneSettings.h"
#include "plugin/standalone/StandaloneWindow.h"

namespace tk::qel {

StandaloneApplication::StandaloneApplication() {
    // Needed before initialise() asks for the user settings, which are opened with these options.
    properties_.setStorageParameters(standaloneSettingsOptions());
}

StandaloneApplication::~StandaloneApplication() = default;

const juce::String StandaloneApplication::getApplicationName() {
    return JucePlugin_Name;
}

const juce::String StandaloneApplication::getApplicationVersion() {
    return JucePlugin_VersionString;
}

void StandaloneApplication::initialise(const juce::String&) {
    window_ =
        std::make_unique<StandaloneWindow>(getApplicationName(), properties_.getUserSettings());
    window_->setVisible(true);
}

void StandaloneApplication::shutdown() {
    // The window uses the settings without owning them, so it goes while they exist, and what it
    // stores on closing is still saved.
    window_.reset();
    properties_.saveIfNeeded();
}

// As JUCE's own standalone application: the state is kept, open modal
// windows are cancelled first.
void StandaloneApplication::systemRequestedQuit() {
    if (window_ != nullptr)
        window_->pluginHolder->savePluginState();
    if (juce::ModalComponentManager::getInstance()->cancelAllModalComponents()) {
        // Cancelled windows close asynchronously, so the whole request is repeated 100 ms later,
        // until none is left.
        juce::Timer::callAfterDelay(100, [] {
            if (auto* app = juce::JUCEApplicationBase::getInstance())
                app->systemRequestedQuit();
        });
        return;
    }
    quit();
}

} // namespace tk::qel

// The standalone wrapper's entry point asks for the application here
// (JUCE_USE_CUSTOM_PLUGIN_STANDALONE_APP).
juce::JUCEApplicationBase* juce_CreateApplication();
juce::JUCEApplicationBase* juce_CreateApplication() {
    return new tk::qel::StandaloneApplication();
}
