// The embedded manual: written into the test's temporary folder and handed
// to a recording launcher in place of xdg-open.
#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <map>
#include <memory>
#include <regex>
#include <string>
#include <vector>

#include <juce_graphics/juce_graphics.h>

#include "plugin/platform/desktop/IDocumentLauncher.h"
#include "plugin/platform/desktop/ManualAdapter.h"
#include "plugin/platform/storage/EmbeddedFile.h"
#include "support/plugin/TestFolders.h"

#include <unistd.h>

namespace tk::qel {
namespace {

// Keeps a reference to the test's own list, because the launcher itself disappears into the
// adapter. The list must be declared before the adapter so that it is destroyed after it.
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
    manual.open();
    ASSERT_EQ(launched.size(), 2u);
    EXPECT_TRUE(page.existsAsFile());
    ASSERT_TRUE(page.replaceWithText("edited"));
    // This third opening finds a complete folder, so the page must be written even when one is
    // already there.
    manual.open();
    EXPECT_NE(page.loadFileAsString(), "edited");
}

// The pictures the page shows, each a screenshot of the editor.
constexpr std::array<const char*, 12> kPictures{
    "edit-view.png",    "editor-column.png",    "gesture-card.png",     "gesture-panel.png",
    "header-strip.png", "inspector-column.png", "keyboard-strip.png",   "motion-tab.png",
    "observe-view.png", "room-editor.png",      "stereo-width-tab.png", "trim-editor.png"};

// A name that is not embedded gives an empty string, as an empty file would, so callers check for
// emptiness first. The size is passed along because the data need not end in a zero byte.
std::string embeddedText(const char* name) {
    const EmbeddedFile file = findEmbeddedFile(name);
    return file.data == nullptr ? std::string() : std::string(file.data, file.size);
}

// The order of the tests matters: the sizes are compared before memcmp() so that it cannot read
// past the shorter block. A picture that is neither embedded nor on disk counts as different, not
// as equal.
bool sameBytes(const juce::File& file, const EmbeddedFile& embedded) {
    juce::MemoryBlock bytes;
    return embedded.data != nullptr && file.loadFileAsData(bytes) &&
           bytes.getSize() == embedded.size &&
           std::memcmp(bytes.getData(), embedded.data, embedded.size) == 0;
}

TEST(ManualAdapter, ThePageShowsEachOfTheTwelvePicturesAndFetchesNothingElse) {
    const std::string page = embeddedText("index.html");
    ASSERT_FALSE(page.empty());
    // Every picture starts at zero, so one the page never names still turns up in the check after
    // the loop.
    std::map<std::string, int> shown;
    for (const char* picture : kPictures)
        shown[picture] = 0;
    // Every address the page names: pictures, links and style sources.
    const std::regex address(R"re(\b(?:src|href)\s*=\s*["']([^"']*)["'])re", std::regex::icase);
    // The matches point into the page's text, so that string has to stay alive and unchanged
    // during the loop.
    for (auto it = std::sregex_iterator(page.begin(), page.end(), address);
         it != std::sregex_iterator(); ++it) {
        const std::string target = (*it)[1].str();
        if (!target.empty() && target[0] == '#')
            continue; // a section of the page itself
        // Anything but a section link must start with the images folder; an empty address is not
        // skipped above and fails here too.
        ASSERT_EQ(target.rfind("images/", 0), 0u) << target;
        // Cuts off the 7 characters of the folder, so "images/trim-editor.png" is looked up as
        // "trim-editor.png". find() is used because the index operator would add an unknown name
        // to the map and hide it.
        const auto picture = shown.find(target.substr(7));
        ASSERT_TRUE(picture != shown.end()) << target << " is not one of the pictures";
        ++picture->second;
    }
    for (const auto& [picture, count] : shown)
        EXPECT_GE(count, 1) << picture << " is not shown";
    // Nothing of the page is fetched from elsewhere or run.
    const std::regex foreign(R"re(<script|url\s*\(|@import|://)re", std::regex::icase);
    // Searches the whole text of the page, not just its tags, so even a full web address written
    // out as plain text fails the test.
    EXPECT_FALSE(std::regex_search(page, foreign));
}

TEST(ManualAdapter, EveryPictureIsEmbeddedAsAScreenshotOfTheWindowOrAPartOfIt) {
    std::size_t total = 0;
    for (const char* picture : kPictures) {
        SCOPED_TRACE(picture);
        const EmbeddedFile file = findEmbeddedFile(picture);
        ASSERT_NE(file.data, nullptr);
        // Adds up the encoded size, which is what the plug-in carries, not the size of the decoded
        // pixels.
        total += file.size;
        const juce::Image image = juce::ImageFileFormat::loadFrom(file.data, file.size);
        ASSERT_TRUE(image.isValid());
        EXPECT_GT(image.getWidth(), 0);
        // A picture may be as large as 960 by 700 but no larger; a cut-out of the window is
        // smaller.
        EXPECT_LE(image.getWidth(), 960);
        EXPECT_LE(image.getHeight(), 700);
    }
    // The limit is 2 * 2^20 = 2,097,152 bytes for all the pictures together.
    EXPECT_LT(total, std::size_t{2} << 20) << "the pictures make the plug-in needlessly large";
}

TEST(ManualAdapter, OpenAfterTheFolderWasDeletedWritesThePageAndTheTwelvePicturesUnderImages) {
    test::TestFolders folders;
    std::vector<juce::File> launched;
    ManualAdapter manual(std::make_unique<RecordingLauncher>(launched));
    const juce::File folder = folders.temporary().getChildFile("QEL Manual");
    manual.open();
    // The first opening has already written everything, so an adapter that remembered this and
    // skipped the files would fail below.
    ASSERT_TRUE(folder.deleteRecursively());

    manual.open();
    // Compared byte for byte with the embedded file, so a cut-off or converted copy does not pass.
    EXPECT_TRUE(sameBytes(folder.getChildFile("index.html"), findEmbeddedFile("index.html")));
    const juce::File images = folder.getChildFile("images");
    for (const char* picture : kPictures)
        EXPECT_TRUE(sameBytes(images.getChildFile(picture), findEmbeddedFile(picture))) << picture;
    // Together with the comparison above, an exact count also rules out stray files, such as a
    // leftover from an unfinished write. It has to change along with the list of pictures.
    EXPECT_EQ(images.getNumberOfChildFiles(juce::File::findFilesAndDirectories), 12);
    EXPECT_EQ(folder.getNumberOfChildFiles(juce::File::findFilesAndDirectories), 2)
        << "the page and the images folder, nothing else";
    EXPECT_EQ(launched.size(), 2u);
}

TEST(ManualAdapter, AFolderThatIsASymbolicLinkIsNeitherWrittenNorLaunched) {
    test::TestFolders folders;
    const juce::File elsewhere = folders.folder().getChildFile("elsewhere");
    ASSERT_TRUE(elsewhere.createDirectory());
    ASSERT_TRUE(elsewhere.getChildFile("index.html").replaceWithText("<script>planted</script>"));
    const juce::File link = folders.temporary().getChildFile("QEL Manual");
    // Planted before the first opening, at the path the adapter would create, with a real folder
    // and page behind it. An adapter that only asked whether the folder exists would accept it.
    ASSERT_EQ(
        ::symlink(elsewhere.getFullPathName().toRawUTF8(), link.getFullPathName().toRawUTF8()), 0);
    std::vector<juce::File> launched;
    ManualAdapter manual(std::make_unique<RecordingLauncher>(launched));
    manual.open();
    EXPECT_TRUE(launched.empty());
    // The page behind the link must keep its text: not launching it is not enough if it was
    // overwritten first.
    EXPECT_EQ(elsewhere.getChildFile("index.html").loadFileAsString(), "<script>planted</script>");
}

TEST(ManualAdapter, APageThatCannotBeWrittenIsNotLaunchedEvenWhenAStaleCopyExists) {
    test::TestFolders folders;
    const juce::File folder = folders.temporary().getChildFile("QEL Manual");
    ASSERT_TRUE(folder.createDirectory());
    // The old page would still open in a browser, so the test can tell a launch after a failed
    // write from no launch at all.
    ASSERT_TRUE(folder.getChildFile("index.html").replaceWithText("stale"));
    // A read-only folder: the page cannot be replaced.
    ASSERT_TRUE(folder.setReadOnly(true, false));
    std::vector<juce::File> launched;
    ManualAdapter manual(std::make_unique<RecordingLauncher>(launched));
    manual.open();
    (void)folder.setReadOnly(false, false);
    // As root the write goes through and the page is rightly launched, so the expectation below
    // would not apply. The skip comes only after the folder is writable again, because it leaves
    // the test at once.
    if (::geteuid() == 0)
        GTEST_SKIP() << "root writes into read-only folders";
    EXPECT_TRUE(launched.empty());
}

} // namespace
} // namespace tk::qel
