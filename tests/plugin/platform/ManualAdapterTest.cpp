// The embedded manual: written into the test's temporary folder and handed
// to a recording launcher in place of xdg-open.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "plugin/platform/IDocumentLauncher.h"
#include "plugin/platform/ManualAdapter.h"
#include "support/plugin/TestFolders.h"

#include <unistd.h>

namespace tk::qel {
namespace {

// The adapter takes ownership of the launcher, so the launches go into a vector that belongs to
// the test. It is declared before the adapter in each test and so outlives it.
struct RecordingLauncher final : IDocumentLauncher {
    explicit RecordingLauncher(std::vector<juce::File>& launched)
        : launched_(launched) {}
    bool launch(const juce::File& document) override {
        launched_.push_back(document);
        return true;
    }
    std::vector<juce::File>& launched_;
};

TEST(ManualAdapter, OpenWritesThePageAndLaunchesItAgainAfterTheFolderWasDeleted) {
    test::TestFolders folders;
    std::vector<juce::File> launched;
    ManualAdapter manual(std::make_unique<RecordingLauncher>(launched));
    const juce::File page =
        folders.temporary().getChildFile("QEL Manual").getChildFile("index.html");

    manual.open();
    ASSERT_EQ(launched.size(), 1u);
    EXPECT_EQ(launched[0], page);
    EXPECT_TRUE(page.loadFileAsString().contains("QEL"));
    EXPECT_TRUE(page.getSiblingFile("images").isDirectory());

    // A deleted or edited copy is restored by the next opening.
    ASSERT_TRUE(page.getParentDirectory().deleteRecursively());
    // The same adapter opens again, so it may not rely on having written the files once before.
    manual.open();
    ASSERT_EQ(launched.size(), 2u);
    EXPECT_TRUE(page.existsAsFile());
    ASSERT_TRUE(page.replaceWithText("edited"));
    // An existing page is no reason to skip the write: the edited text has to be gone afterwards.
    manual.open();
    EXPECT_NE(page.loadFileAsString(), "edited");
}

TEST(ManualAdapter, AFolderThatIsASymbolicLinkIsNeitherWrittenNorLaunched) {
    test::TestFolders folders;
    const juce::File elsewhere = folders.folder().getChildFile("elsewhere");
    ASSERT_TRUE(elsewhere.createDirectory());
    ASSERT_TRUE(elsewhere.getChildFile("index.html").replaceWithText("<script>planted</script>"));
    const juce::File link = folders.temporary().getChildFile("QEL Manual");
    // The link sits exactly where the adapter puts its own folder and leads to a folder that
    // already has a page. Following it would overwrite that page and launch it, and the two
    // expectations below rule out both.
    ASSERT_EQ(
        ::symlink(elsewhere.getFullPathName().toRawUTF8(), link.getFullPathName().toRawUTF8()), 0);
    std::vector<juce::File> launched;
    ManualAdapter manual(std::make_unique<RecordingLauncher>(launched));
    manual.open();
    EXPECT_TRUE(launched.empty());
    EXPECT_EQ(elsewhere.getChildFile("index.html").loadFileAsString(), "<script>planted</script>");
}

TEST(ManualAdapter, APageThatCannotBeWrittenIsNotLaunchedEvenWhenAStaleCopyExists) {
    test::TestFolders folders;
    const juce::File folder = folders.temporary().getChildFile("QEL Manual");
    ASSERT_TRUE(folder.createDirectory());
    // With an old page in place, checking only that the file exists before launching would pass;
    // the failed write itself has to stop the launch.
    ASSERT_TRUE(folder.getChildFile("index.html").replaceWithText("stale"));
    // A read-only folder: the page cannot be replaced.
    ASSERT_TRUE(folder.setReadOnly(true, false));
    std::vector<juce::File> launched;
    ManualAdapter manual(std::make_unique<RecordingLauncher>(launched));
    manual.open();
    (void)folder.setReadOnly(false, false);
    // Root is not bound by the permission bits, so the write succeeds and a launch would be right.
    // The folder is made writable before this early return, so neither path leaves it read-only.
    if (::geteuid() == 0)
        GTEST_SKIP() << "root writes into read-only folders";
    EXPECT_TRUE(launched.empty());
}

} // namespace
} // namespace tk::qel
