// The standalone application's audio devices as its holder sets them up when
// the application starts, with a stand-in for JACK's device type that counts
// how often it is made and scanned: JACK is offered beside ALSA and made only
// once it is the current type (saved in the settings, or picked as the
// settings dialog's type box picks it), and a JACK chosen in the settings
// that lists no device leaves the application running, silent, with JACK
// still chosen.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <ostream>
#include <string>

#include "plugin/standalone/StandaloneAudioDevices.h"
#include "support/plugin/TestFolders.h"

namespace tk::qel {
namespace {

// What the stand-in for JACK was asked.
struct JackRecord {
    int made = 0;
    int scans = 0;
    juce::StringArray devicesAsked;
};

// Lists the outputs it is given once scanned, as JACK lists a running
// server's clients; opens none.
class StandInJackType final : public juce::AudioIODeviceType {
public:
    StandInJackType(JackRecord& record, juce::StringArray outputs)
        : juce::AudioIODeviceType("JACK")
        , record_(record)
        , outputs_(std::move(outputs)) {
        ++record_.made;
    }
    void scanForDevices() override {
        ++record_.scans;
        scanned_ = true;
    }
    juce::StringArray getDeviceNames(bool wantInputNames) const override {
        return scanned_ && !wantInputNames ? outputs_ : juce::StringArray{};
    }
    int getDefaultDeviceIndex(bool) const override { return 0; }
    int getIndexOfDevice(juce::AudioIODevice*, bool) const override { return -1; }
    bool hasSeparateInputsAndOutputs() const override { return true; }
    juce::AudioIODevice* createDevice(const juce::String& output, const juce::String&) override {
        record_.devicesAsked.add(output);
        return nullptr;
    }

private:
    JackRecord& record_;
    const juce::StringArray outputs_;
    bool scanned_ = false;
};

// The settings a user has (audioSetup as the audio settings store it, or
// none) and the standalone's holder started on them as the window starts it.
struct StartedHolder {
    explicit StartedHolder(const std::optional<std::string>& audioSetup,
                           juce::StringArray jackOutputs = {}) {
        if (audioSetup)
            settings.setValue("audioSetup", juce::parseXML(*audioSetup).get());
        holder = std::make_unique<juce::StandalonePluginHolder>(
            StandaloneAudioDevices::startingSettings(&settings).release(), true);
        StandaloneAudioDevices([this, jackOutputs] {
            return std::make_unique<StandInJackType>(jack, jackOutputs);
        }).finishStart(*holder, &settings);
    }

    juce::AudioDeviceManager& manager() const { return holder->deviceManager; }

    juce::StringArray typeNames() const {
        juce::StringArray names;
        for (auto* type : manager().getAvailableDeviceTypes())
            names.add(type->getTypeName());
        return names;
    }

    test::TestFolders folders;
    test::ScopedEnvironmentVariable configHome{
        "XDG_CONFIG_HOME", test::TestFolders::path(folders.folder().getChildFile("config"))};
    const juce::ScopedJuceInitialiser_GUI gui;
    juce::PropertySet settings;
    JackRecord jack;
    std::unique_ptr<juce::StandalonePluginHolder> holder;
};

const std::string kJackSaved = "<DEVICESETUP deviceType=\"JACK\" audioOutputDeviceName=\"system\" "
                               "audioInputDeviceName=\"\"/>";

struct NoJackCase {
    const char* name;
    std::optional<std::string> audioSetup;
    friend void PrintTo(const NoJackCase& c, std::ostream* os) { *os << c.name; }
};

class StandaloneAudioDevicesWithoutJack : public ::testing::TestWithParam<NoJackCase> {};

TEST_P(StandaloneAudioDevicesWithoutJack, OffersJackBesideAlsaWithoutMakingIt) {
    const StartedHolder started(GetParam().audioSetup);
    const juce::StringArray names = started.typeNames();
    EXPECT_EQ(names, juce::StringArray({"ALSA", "JACK"})) << names.joinIntoString(", ");
    EXPECT_NE(started.manager().getCurrentAudioDeviceType(), "JACK");
    // The settings dialog lists the types, JACK among them, and scans the
    // current one.
    juce::AudioDeviceSelectorComponent selector(started.manager(), 0, 0, 0, 2, false, false, true,
                                                false);
    bool offered = false;
    for (auto* child : selector.getChildren())
        if (auto* box = dynamic_cast<juce::ComboBox*>(child))
            for (int i = 0; i < box->getNumItems(); ++i)
                offered = offered || box->getItemText(i) == "JACK";
    EXPECT_TRUE(offered);
    // What a device manager asks of every type as it builds its list, and
    // when it looks for one with devices.
    for (auto* type : started.manager().getAvailableDeviceTypes()) {
        type->scanForDevices();
        EXPECT_TRUE(type->getTypeName() != "JACK" || type->getDeviceNames(false).isEmpty());
        EXPECT_TRUE(type->getTypeName() != "JACK" || type->getDeviceNames(true).isEmpty());
    }
    EXPECT_EQ(started.jack.made, 0);
    EXPECT_EQ(started.jack.scans, 0);
}

INSTANTIATE_TEST_SUITE_P(
    StandaloneAudioDevices, StandaloneAudioDevicesWithoutJack,
    ::testing::Values(NoJackCase{"FreshProfile", std::nullopt},
                      NoJackCase{"AlsaSaved", "<DEVICESETUP deviceType=\"ALSA\" "
                                              "audioOutputDeviceName=\"default\" "
                                              "audioInputDeviceName=\"\"/>"},
                      NoJackCase{"UnknownTypeSaved", "<DEVICESETUP deviceType=\"Elsewhere\" "
                                                     "audioOutputDeviceName=\"x\"/>"}),
    [](const ::testing::TestParamInfo<NoJackCase>& param) { return param.param.name; });

TEST(StandaloneAudioDevices, JackSavedWithNoDeviceListedStartsSilentWithJackKept) {
    const StartedHolder started(kJackSaved);
    EXPECT_EQ(started.jack.made, 1);
    EXPECT_GE(started.jack.scans, 1);
    EXPECT_EQ(started.manager().getCurrentAudioDeviceType(), "JACK");
    EXPECT_EQ(started.manager().getCurrentAudioDevice(), nullptr);
    // The holder keeps its state in the user's settings, and JACK stays the
    // user's choice for the next start.
    EXPECT_EQ(started.holder->settings.get(), &started.settings);
    started.holder->saveAudioDeviceState();
    const auto saved = started.settings.getXmlValue("audioSetup");
    ASSERT_NE(saved, nullptr);
    EXPECT_EQ(saved->getStringAttribute("deviceType"), "JACK");
}

TEST(StandaloneAudioDevices, JackSavedWithItsDeviceListedOpensThatDevice) {
    const StartedHolder started(kJackSaved, {"system"});
    EXPECT_EQ(started.jack.made, 1);
    EXPECT_EQ(started.manager().getCurrentAudioDeviceType(), "JACK");
    EXPECT_TRUE(started.jack.devicesAsked.contains("system"));
}

TEST(StandaloneAudioDevices, JackPickedAsTheSettingsDialogPicksItIsMadeAndItsDeviceOpened) {
    const StartedHolder started(std::nullopt, {"system"});
    ASSERT_EQ(started.jack.made, 0);
    // What the settings dialog's "Audio device type:" box does.
    started.manager().setCurrentAudioDeviceType("JACK", true);
    EXPECT_EQ(started.jack.made, 1);
    EXPECT_GE(started.jack.scans, 1);
    EXPECT_TRUE(started.jack.devicesAsked.contains("system"));
}

} // namespace
} // namespace tk::qel
