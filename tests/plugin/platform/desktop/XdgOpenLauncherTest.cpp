// The launcher with a recording stand-in for xdg-open first on PATH: the
// document's path arrives as one argument, untouched by any shell.
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "plugin/platform/desktop/XdgOpenLauncher.h"
#include "support/Patience.h"
#include "support/plugin/TestFolders.h"

namespace tk::qel {
namespace {

TEST(XdgOpenLauncher, ThePathIsOneArgumentThatNoShellReads) {
    test::TestFolders folders;
    const juce::File bin = folders.folder().getChildFile("bin");
    ASSERT_TRUE(bin.createDirectory());
    const juce::File record = folders.folder().getChildFile("arguments");
    const juce::File fake = bin.getChildFile("xdg-open");
    const juce::String script =
        "#!/bin/sh\nprintf '%s|' \"$#\" \"$@\" > \"" + record.getFullPathName() + ".part\"\nmv \"" +
        record.getFullPathName() + ".part\" \"" + record.getFullPathName() + "\"\n";
    ASSERT_TRUE(fake.replaceWithData(script.toRawUTF8(), script.getNumBytesAsUTF8()));
    ASSERT_TRUE(fake.setExecutePermission(true));
    const char* oldPath = std::getenv("PATH");
    const test::ScopedEnvironmentVariable path("PATH", bin.getFullPathName().toStdString() + ":" +
                                                           (oldPath ? oldPath : "/usr/bin:/bin"));

    // A shell would run the command substitution (creating the file in the
    // working folder) and split the name at its blanks.
    const juce::File planted =
        juce::File::getCurrentWorkingDirectory().getChildFile("qel-launcher-planted");
    const juce::File document =
        folders.temporary().getChildFile("odd $(touch qel-launcher-planted); name's \"page\".html");
    ASSERT_TRUE(document.replaceWithText("<html></html>"));
    XdgOpenLauncher launcher;
    ASSERT_TRUE(launcher.launch(document));

    test::waitUntil([&] { return record.existsAsFile(); });
    EXPECT_EQ(record.loadFileAsString(), "1|" + document.getFullPathName() + "|");
    EXPECT_FALSE(planted.exists());
}

} // namespace
} // namespace tk::qel
