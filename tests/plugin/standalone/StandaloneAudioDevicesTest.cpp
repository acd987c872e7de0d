// The standalone application's audio devices as its holder sets them up when
// the application starts: JACK is offered beside ALSA, and a JACK chosen in
// the settings while no JACK server runs leaves the application running,
// silent, with JACK still chosen, so the user can start the server or pick
// another device in the audio settings.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include <unistd.h>

#include "plugin/standalone/StandaloneWindow.h"
#include "support/plugin/TestFolders.h"

namespace tk::qel {
namespace {

// No JACK server for this test: the client library looks for one of a name
// nobody runs and never starts one itself.
struct NoJackServer {
    test::TestFolders folders;
    test::ScopedEnvironmentVariable server{"JACK_DEFAULT_SERVER",
                                           "qel-test-no-server-" + std::to_string(::getpid())};
    test::ScopedEnvironmentVariable noStart{"JACK_NO_START_SERVER", std::string("1")};
    test::ScopedEnvironmentVariable configHome{
        "XDG_CONFIG_HOME", test::TestFolders::path(folders.folder().getChildFile("config"))};
};

juce::StringArray deviceTypeNames(juce::AudioDeviceManager& manager) {
    juce::StringArray names;
    for (auto* type : manager.getAvailableDeviceTypes())
        names.add(type->getTypeName());
    return names;
}

TEST(StandaloneAudioDevices, JackIsOfferedBesideAlsa) {
    const NoJackServer noServer;
    const juce::ScopedJuceInitialiser_GUI gui;
    juce::AudioDeviceManager manager;
    const juce::StringArray names = deviceTypeNames(manager);
    EXPECT_TRUE(names.contains("ALSA")) << names.joinIntoString(", ");
    EXPECT_TRUE(names.contains("JACK")) << names.joinIntoString(", ");
}

TEST(StandaloneAudioDevices, JackChosenWithNoServerRunningStartsSilentWithJackKept) {
    const NoJackServer noServer;
    const juce::ScopedJuceInitialiser_GUI gui;
    // What the audio settings store once the user picked JACK.
    juce::PropertySet settings;
    settings.setValue("audioSetup", juce::parseXML("<DEVICESETUP deviceType=\"JACK\" "
                                                   "audioOutputDeviceName=\"system\" "
                                                   "audioInputDeviceName=\"\"/>")
                                        .get());
    juce::StandalonePluginHolder holder(&settings, false);
    ASSERT_NE(holder.processor, nullptr);
    EXPECT_EQ(holder.deviceManager.getCurrentAudioDeviceType(), "JACK");
    EXPECT_EQ(holder.deviceManager.getCurrentAudioDevice(), nullptr);
    // JACK stays the user's choice for the next start.
    holder.saveAudioDeviceState();
    const auto saved = settings.getXmlValue("audioSetup");
    ASSERT_NE(saved, nullptr);
    EXPECT_EQ(saved->getStringAttribute("deviceType"), "JACK");
}

} // namespace
} // namespace tk::qel
