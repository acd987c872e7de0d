// Where the standalone application keeps its settings: the XDG config folder,
// as the room store follows the XDG data folder.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "plugin/platform/desktop/StandaloneSettings.h"
#include "support/plugin/TestFolders.h"

namespace tk::qel {
namespace {

TEST(StandaloneSettings, LiveInTheXdgConfigFolderOrElseInDotConfig) {
    const test::TestFolders folders;
    const auto home = folders.folder().getChildFile("home");
    const auto config = folders.folder().getChildFile("config");
    const test::ScopedEnvironmentVariable homeVariable("HOME", test::TestFolders::path(home));
    struct Case {
        std::optional<std::string> configHome;
        juce::File file;
    };
    const Case cases[] = {
        {std::nullopt, home.getChildFile(".config/QEL.settings")},
        {std::string(), home.getChildFile(".config/QEL.settings")},
        {std::string("relative/config"), home.getChildFile(".config/QEL.settings")},
        {test::TestFolders::path(config), config.getChildFile("QEL.settings")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.configHome.value_or("(unset)"));
        const test::ScopedEnvironmentVariable variable("XDG_CONFIG_HOME", c.configHome);
        const auto options = standaloneSettingsOptions();
        EXPECT_EQ(options.getDefaultFile(), c.file);
        // What the application writes when it quits lands there, its folder
        // made as needed.
        juce::PropertiesFile settings(options);
        settings.setValue("windowX", 12);
        ASSERT_TRUE(settings.save());
        EXPECT_TRUE(c.file.existsAsFile());
        ASSERT_TRUE(c.file.deleteFile());
    }
    EXPECT_FALSE(home.getChildFile(".config/QEL.settings").exists());
}

} // namespace
} // namespace tk::qel
