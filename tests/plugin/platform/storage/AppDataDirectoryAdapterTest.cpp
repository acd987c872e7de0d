/*
 * Runs the adapter that keeps room folders on disk against a real temporary folder and looks at
 * the result from outside, through juce::File. Each test makes its TestFolders first and then an
 * adapter, whose rooms appear under folders.root(). Most refusals are checked twice: by the
 * returned value, and by comparing a listing or a file's content with what was there before, so
 * that a call which fails but still leaves traces is caught. Failures of the system itself are
 * brought about by limits on file size and open descriptors, set for one scope and lifted before
 * the result is examined.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include <sys/resource.h>
#include <unistd.h>

#include "plugin/platform/storage/AppDataDirectoryAdapter.h"
#include "support/plugin/ScopedFileSizeLimit.h"
#include "support/plugin/TestFolders.h"

namespace tk::qel {
namespace {

// The two room names the tests share: the first is the room usually created, the second a copy's
// target or a room that does not exist.
const std::string adapterRoom = "3f2a6c1e-9b7d-4e2a-8c6f-1d2e3f405162";
const std::string otherRoom = "7b1d9e2f-0a3c-4d5e-b6f7-a8b9c0d1e2f3";

// Folder listings come in no fixed order, so both sides of a comparison are sorted first.
std::vector<std::string> sorted(std::vector<std::string> names) {
    std::sort(names.begin(), names.end());
    return names;
}

// Every file and folder under `folder`, as paths relative to it, sorted.
std::vector<std::string> tree(const juce::File& folder) {
    // Holds names only, not contents: a file overwritten in place leaves the listing equal, which
    // is why tests that fear an overwrite read the file too. Hidden files are included, so a
    // forgotten temporary file shows up. Links are listed but not entered.
    std::vector<std::string> paths;
    for (const auto& entry : folder.findChildFiles(juce::File::findFilesAndDirectories, true, "*",
                                                   juce::File::FollowSymlinks::no))
        paths.push_back(entry.getRelativePathFrom(folder).toStdString());
    return sorted(paths);
}

TEST(AppDataDirectoryAdapter, KeepsRoomsUnderTheUsersDataFolder) {
    const test::TestFolders folders;
    AppDataDirectoryAdapter store;
    // Building the adapter creates nothing on disk; the store's folder appears with the first
    // room.
    EXPECT_FALSE(store.isPresent());

    EXPECT_TRUE(store.createSubdirectory(adapterRoom));
    // Creating a room that is already there counts as success.
    EXPECT_TRUE(store.createSubdirectory(adapterRoom));

    EXPECT_TRUE(store.isPresent());
    EXPECT_TRUE(folders.root().getChildFile(adapterRoom).isDirectory());
    EXPECT_EQ(store.listSubdirectories(), std::vector<std::string>{adapterRoom});
}

TEST(AppDataDirectoryAdapter, FallsBackToTheHomeFolderWithoutAnAbsoluteDataHome) {
    const test::TestFolders folders;
    // Points the home folder into the test's own folder, so that the fallback does not write into
    // the real home of whoever runs the test.
    const test::ScopedEnvironmentVariable home("HOME", test::TestFolders::path(folders.folder()));
    const auto expectedRoot = folders.folder().getChildFile(".local/share/Talvik/QEL");
    // None of the three values is an absolute path, so all must lead to the same folder under the
    // home.
    for (const std::optional<std::string>& dataHome :
         {std::optional<std::string>(), std::optional<std::string>(""),
          std::optional<std::string>("relative/data")}) {
        const test::ScopedEnvironmentVariable variable("XDG_DATA_HOME", dataHome);
        // Built inside the loop, after the variable is set, so each value meets a new adapter.
        AppDataDirectoryAdapter store;
        ASSERT_TRUE(store.createSubdirectory(adapterRoom));
        EXPECT_TRUE(expectedRoot.getChildFile(adapterRoom).isDirectory());
        // Removes the room again, or the next value would find the folder left by this one and
        // pass without creating anything.
        ASSERT_TRUE(store.deleteSubdirectory(adapterRoom));
    }
    // The root that the other tests use must stay untouched, which shows that the rooms went to
    // the home folder instead.
    EXPECT_FALSE(folders.root().exists());
}

TEST(AppDataDirectoryAdapter, RefusesNamesThatAreNotOnePlainPathComponent) {
    const test::TestFolders folders;
    AppDataDirectoryAdapter store;
    ASSERT_TRUE(store.createSubdirectory(adapterRoom));
    ASSERT_TRUE(store.writeFile(adapterRoom, "room.json", "{}"));
    const auto source = folders.folder().getChildFile("source.wav");
    ASSERT_TRUE(source.replaceWithText("sound"));
    const auto sourcePath = test::TestFolders::path(source);
    // Taken from the outer folder and not from the store's root, so that something created beside
    // the source file would show as well.
    const auto before = tree(folders.folder());

    // The zero byte needs the explicit length of 8; without it the string would end as "nul", a
    // perfectly good name. The last entries each break UTF-8 in another way: overlong forms of '/'
    // and '.', a surrogate, a code point past U+10FFFF and a sequence cut off after its first
    // byte.
    const std::vector<std::string> unsafe = {"", ".", "..", "../escape", "a/b", "/abs", "a\\b",
                                             std::string("nul\0byte", 8), "samples/../../x",
                                             // Not UTF-8: the framework would decode a
                                             // stray continuation byte as '/' or '.'.
                                             "\xaf..", "\xae\xae", "x\xafy", "\xc0\xaf",
                                             "\xc0\xae\xc0\xae", "\xed\xa0\x80", "\xf4\x90\x80\x80",
                                             "caf\xc3"};
    // The name is tried both as the room and as the file, next to arguments that are valid in
    // themselves, so that a refusal comes from the name. Copies are tried with it as source and as
    // target.
    for (const auto& name : unsafe) {
        SCOPED_TRACE("name \"" + name + "\"");
        EXPECT_FALSE(store.createSubdirectory(name));
        EXPECT_FALSE(store.deleteSubdirectory(name));
        EXPECT_FALSE(store.copySubdirectory(adapterRoom, name));
        EXPECT_FALSE(store.copySubdirectory(name, otherRoom));
        EXPECT_FALSE(store.writeFile(name, "room.json", "x"));
        EXPECT_FALSE(store.writeFile(adapterRoom, name, "x"));
        EXPECT_FALSE(store.readFile(name, "room.json").has_value());
        EXPECT_FALSE(store.readFile(adapterRoom, name).has_value());
        EXPECT_FALSE(store.copySampleFile(adapterRoom, sourcePath, name));
        EXPECT_FALSE(store.copyDryFile(name, sourcePath, "dry.wav"));
        EXPECT_FALSE(store.deleteSampleFile(adapterRoom, name));
        EXPECT_FALSE(store.deleteDryFile(name, "x.wav"));
        EXPECT_FALSE(store.deleteBinauralizedFile(adapterRoom, name));
        // The path getters have no success flag: a refused name gives an empty path, which callers
        // have to check before using it.
        EXPECT_EQ(store.getSampleFilePath(adapterRoom, name), "");
        EXPECT_EQ(store.getDryFilePath(name, "x.wav"), "");
        EXPECT_EQ(store.getBinauralizedFilePath(adapterRoom, name), "");
        EXPECT_TRUE(store.listBinauralizedFiles(name).empty());
        EXPECT_FALSE(store.copyFileAside(adapterRoom, "room.json", name));
        EXPECT_FALSE(store.copyFileAside(name, "room.json", "copy"));
    }

    EXPECT_EQ(tree(folders.folder()), before) << "nothing was created or deleted anywhere";
    // The listing would not notice a room.json overwritten with "x", so its content is read as
    // well.
    EXPECT_EQ(store.readFile(adapterRoom, "room.json"), std::optional<std::string>("{}"));
}

// The store held two rooms; "\xaf.." once named the store's parent folder.
TEST(AppDataDirectoryAdapter, DeletingANameThatIsNotUtf8LeavesTheStoreAsItWas) {
    const test::TestFolders folders;
    AppDataDirectoryAdapter store;
    ASSERT_TRUE(store.createSubdirectory(adapterRoom));
    ASSERT_TRUE(store.createSubdirectory(otherRoom));
    const auto before = tree(folders.folder());
    EXPECT_FALSE(store.deleteSubdirectory("\xaf.."));
    // The stray byte is refused alone too, not just in front of dots.
    EXPECT_FALSE(store.deleteSubdirectory("\xaf"));
    // The text is joined from two literals because a hex escape takes in every hex digit that
    // follows: in one literal the 'e' of "escape" would become part of the escape.
    EXPECT_EQ(store.getSampleFilePath(adapterRoom, std::string("\xaf..\xaf") + "escape"), "");
    EXPECT_EQ(tree(folders.folder()), before);
}

TEST(AppDataDirectoryAdapter, TakesWellFormedUtf8NamesAsTheyAre) {
    const test::TestFolders folders;
    AppDataDirectoryAdapter store;
    // Holds well-formed sequences of two, three and four bytes as well as spaces, so that the
    // check for broken UTF-8 is seen to let real names through.
    const std::string name = "caf\xc3\xa9 \xe2\x86\x92 \xf0\x9f\x8e\xb5.wav";
    ASSERT_TRUE(store.createSubdirectory(adapterRoom));
    // The expected path is joined as plain text, which compares the name byte for byte.
    EXPECT_EQ(store.getSampleFilePath(adapterRoom, name),
              test::TestFolders::path(folders.root()) + "/" + adapterRoom + "/samples/" + name);
}

TEST(AppDataDirectoryAdapter, ReadsTheFileByteForByte) {
    const test::TestFolders folders;
    AppDataDirectoryAdapter store;
    ASSERT_TRUE(store.createSubdirectory(adapterRoom));
    // 20 is the full length, with the zero byte in the middle counted. The bytes around it are not
    // valid UTF-8, so a reading that went through text would change or shorten them.
    const std::string bytes("{\"name\": \"\xaf\xc0\x80\0tail\"}", 20);
    const auto file = folders.root().getChildFile(adapterRoom).getChildFile("room.json");
    // Written past the adapter, so that only its reading is under test.
    ASSERT_TRUE(file.replaceWithData(bytes.data(), bytes.size()));
    EXPECT_EQ(store.readFile(adapterRoom, "room.json"), std::optional<std::string>(bytes));
    // A read cut short stops after its bound, and a bound past the end reads
    // the whole file.
    EXPECT_EQ(store.readFileStart(adapterRoom, "room.json", 9),
              std::optional<std::string>(bytes.substr(0, 9)));
    EXPECT_EQ(store.readFileStart(adapterRoom, "room.json", 1000),
              std::optional<std::string>(bytes));
    // A bounded reading keeps the difference between a missing file and an empty one: no value,
    // not an empty text.
    EXPECT_FALSE(store.readFileStart(adapterRoom, "absent.json", 9).has_value());
}

TEST(AppDataDirectoryAdapter, CopiesAFileAsideByteForByteButNeverOverAnExistingFile) {
    const test::TestFolders folders;
    AppDataDirectoryAdapter store;
    ASSERT_TRUE(store.createSubdirectory(adapterRoom));
    const auto folder = folders.root().getChildFile(adapterRoom);
    // The length of 16 takes in the literal's own closing zero, so the content ends in two zero
    // bytes. The bare line feed matters too: writeFile would store it as CR LF, but a copy has to
    // keep it.
    const std::string original("line\nbreaks\r\n\xff\0", 16);
    ASSERT_TRUE(folder.getChildFile("room.json").replaceWithData(original.data(), original.size()));

    // Loads raw data and builds the string from pointer and size, since reading the file as text
    // could alter the 0xff or stop at a zero.
    const auto bytesOf = [](const juce::File& file) {
        juce::MemoryBlock block;
        EXPECT_TRUE(file.loadFileAsData(block));
        return std::string(static_cast<const char*>(block.getData()), block.getSize());
    };
    ASSERT_TRUE(store.copyFileAside(adapterRoom, "room.json", "room.json.bak"));
    EXPECT_EQ(bytesOf(folder.getChildFile("room.json.bak")), original);

    // The source is changed first, so that a second copy which did overwrite the backup would be
    // visible in its bytes.
    ASSERT_TRUE(store.writeFile(adapterRoom, "room.json", "new"));
    EXPECT_FALSE(store.copyFileAside(adapterRoom, "room.json", "room.json.bak"));
    // With no source there must be no target either; the listing below would show an empty
    // other.bak.
    EXPECT_FALSE(store.copyFileAside(adapterRoom, "absent.json", "other.bak"));
    EXPECT_EQ(bytesOf(folder.getChildFile("room.json.bak")), original);
    EXPECT_EQ(tree(folder), (std::vector<std::string>{"room.json", "room.json.bak"}));
}

TEST(AppDataDirectoryAdapter, ACopyAsideThatFailsHalfwayLeavesNothing) {
    const test::TestFolders folders;
    AppDataDirectoryAdapter store;
    ASSERT_TRUE(store.createSubdirectory(adapterRoom));
    // Written before the limit is set, because the limit holds for every file the process writes
    // while it lasts.
    ASSERT_TRUE(store.writeFile(adapterRoom, "room.json", std::string(100000, 'x')));
    {
        // The copy can get 4096 of its 100,000 bytes onto the disk, so it fails after it has begun
        // and has something to clean up.
        const test::ScopedFileSizeLimit limit(4096);
        EXPECT_FALSE(store.copyFileAside(adapterRoom, "room.json", "room.json.bak"));
    }
    // Neither a partial backup nor a temporary file may remain.
    EXPECT_EQ(tree(folders.root().getChildFile(adapterRoom)),
              std::vector<std::string>{"room.json"});
}

TEST(AppDataDirectoryAdapter, TakesANameBeginningWithATildeLiterally) {
    const test::TestFolders folders;
    AppDataDirectoryAdapter store;
    // The tilde is tried at the start of a room's name, as a whole file name and at the start of a
    // sound's name, since each reaches the file system by another method.
    ASSERT_TRUE(store.createSubdirectory("~root"));
    ASSERT_TRUE(store.writeFile("~root", "~", "text"));
    // Built as text: getChildFile itself would read "~root" as a home folder.
    const auto tildeRoom = test::TestFolders::path(folders.root()) + "/~root";
    EXPECT_EQ(juce::File(tildeRoom + "/~").loadFileAsString(), "text");
    EXPECT_EQ(store.getDryFilePath("~root", "~x"), tildeRoom + "/dry/~x");
    // Asking for the path created the dry folder, and it has to lie in the room with the literal
    // name.
    EXPECT_TRUE(juce::File(tildeRoom + "/dry").isDirectory());
}

TEST(AppDataDirectoryAdapter, WritesNothingIntoARoomFolderThatDoesNotExist) {
    const test::TestFolders folders;
    AppDataDirectoryAdapter store;
    EXPECT_FALSE(store.writeFile(adapterRoom, "room.json", "{}"));
    // Not even the store's own folder is made by the refused write. The sound copies differ: they
    // create the room they need.
    EXPECT_FALSE(folders.root().exists());
}

// Both fields are C strings, so a case cannot hold a zero byte.
struct LineBreakCase {
    const char* written;
    const char* stored;
};

TEST(AppDataDirectoryAdapter, StoresLineBreaksAsCrLfAndReadsThemBack) {
    const test::TestFolders folders;
    AppDataDirectoryAdapter store;
    ASSERT_TRUE(store.createSubdirectory(adapterRoom));
    // A line feed gains a carriage return only if none stands before it, and a lone carriage
    // return stays. In the mixed case the first CR LF is kept, the bare LF becomes CR LF, the
    // single CR stays and the last CR LF is kept. The second case feeds in the first one's result,
    // which shows that saving a text again does not make it grow.
    const std::vector<LineBreakCase> cases = {
        {"{\n  \"a\": 1\n}", "{\r\n  \"a\": 1\r\n}"},
        {"{\r\n  \"a\": 1\r\n}", "{\r\n  \"a\": 1\r\n}"},
        {"\n\n", "\r\n\r\n"},
        {"lone\rcarriage\r", "lone\rcarriage\r"},
        {"mixed\r\n\n\r\r\n", "mixed\r\n\r\n\r\r\n"},
        {"caf\xc3\xa9 \xe2\x86\x92\n", "caf\xc3\xa9 \xe2\x86\x92\r\n"},
        {"", ""},
    };
    for (const auto& c : cases) {
        ASSERT_TRUE(store.writeFile(adapterRoom, "room.json", c.written));
        const auto file = folders.root().getChildFile(adapterRoom).getChildFile("room.json");
        juce::MemoryBlock bytes;
        // Looks at the stored bytes directly, because readFile alone could hide a conversion made
        // in both directions.
        ASSERT_TRUE(file.loadFileAsData(bytes));
        EXPECT_EQ(bytes.toString().toStdString(), c.stored);
        // Reading does not turn the breaks back: a text written with LF returns with CR LF, so
        // callers must not expect the very string they wrote.
        EXPECT_EQ(store.readFile(adapterRoom, "room.json"), std::optional<std::string>(c.stored));
    }
}

// Lets this process open no further file for one scope, whatever rights the
// test runs with.
class ScopedDescriptorLimit {
public:
    ScopedDescriptorLimit() {
        ::getrlimit(RLIMIT_NOFILE, &previous);
        // dup returns the lowest free descriptor, and closing it leaves that number as the one the
        // next open would get. The limit is one above the highest number allowed: if 0 to 6 are in
        // use, dup gives 7, and a limit of 7 leaves no number for a new file. Descriptors already
        // open keep working.
        const int lowestFree = ::dup(0);
        ::close(lowestFree);
        // Only the soft limit is lowered; the hard one stays as it was, so the destructor can
        // raise the soft limit again without special rights.
        rlimit limited = previous;
        limited.rlim_cur = static_cast<rlim_t>(lowestFree);
        ::setrlimit(RLIMIT_NOFILE, &limited);
    }

    // Has to run before the test opens files again, hence the narrow scope around its use.
    ~ScopedDescriptorLimit() { ::setrlimit(RLIMIT_NOFILE, &previous); }

    // A copy would put the old limit back when it is destroyed, while the first object still
    // relies on the lowered one.
    ScopedDescriptorLimit(const ScopedDescriptorLimit&) = delete;
    ScopedDescriptorLimit& operator=(const ScopedDescriptorLimit&) = delete;

private:
    rlimit previous{};
};

TEST(AppDataDirectoryAdapter, ReadsNoValueUnlessTheFileCanBeRead) {
    const test::TestFolders folders;
    AppDataDirectoryAdapter store;
    ASSERT_TRUE(store.createSubdirectory(adapterRoom));
    const auto roomFolder = folders.root().getChildFile(adapterRoom);
    // An empty file can be read and gives an empty text, whereas a missing file, a missing room
    // and a folder of that name give no value.
    ASSERT_TRUE(roomFolder.getChildFile("empty.json").create().wasOk());
    ASSERT_TRUE(roomFolder.getChildFile("folder.json").createDirectory().wasOk());
    const std::string bom = "\xef\xbb\xbf{}";
    ASSERT_TRUE(roomFolder.getChildFile("bom.json").replaceWithData(bom.data(), bom.size()));
    EXPECT_FALSE(store.readFile(adapterRoom, "room.json").has_value());
    EXPECT_FALSE(store.readFile(otherRoom, "room.json").has_value());
    EXPECT_EQ(store.readFile(adapterRoom, "empty.json"), std::optional<std::string>(""));
    EXPECT_FALSE(store.readFile(adapterRoom, "folder.json").has_value());
    // A UTF-8 byte order mark at the start is not part of the returned text.
    EXPECT_EQ(store.readFile(adapterRoom, "bom.json"), std::optional<std::string>("{}"));
    {
        // The file exists but cannot be opened: no value, not the empty text.
        const ScopedDescriptorLimit noMoreFiles;
        // The same file was read a moment ago, so only the descriptor limit can be the cause.
        EXPECT_FALSE(store.readFile(adapterRoom, "bom.json").has_value());
    }
}

TEST(AppDataDirectoryAdapter, AWriteThatFailsHalfwayLeavesThePreviousFileAsItWas) {
    // Larger than the stream's buffer, and smaller: then the only write is
    // the final flush, which comes up short without an error status.
    for (const std::size_t size : {std::size_t{100000}, std::size_t{5000}}) {
        SCOPED_TRACE(size);
        // Made anew for each size, so the second pass does not start from what the first left
        // behind.
        const test::TestFolders folders;
        AppDataDirectoryAdapter store;
        ASSERT_TRUE(store.createSubdirectory(adapterRoom));
        ASSERT_TRUE(store.writeFile(adapterRoom, "room.json", "{\n  \"name\": \"kept\"\n}"));

        {
            // Both sizes lie above the 4096 bytes allowed, so neither text fits.
            const test::ScopedFileSizeLimit limit(4096);
            EXPECT_FALSE(store.writeFile(adapterRoom, "room.json", std::string(size, 'x')));
        }

        // The earlier text comes back with CR LF because the first writeFile stored it so, not
        // because of the failed write.
        EXPECT_EQ(store.readFile(adapterRoom, "room.json"),
                  std::optional<std::string>("{\r\n  \"name\": \"kept\"\r\n}"));
        EXPECT_EQ(tree(folders.root().getChildFile(adapterRoom)),
                  std::vector<std::string>{"room.json"})
            << "the temporary file is removed";
    }
}

TEST(AppDataDirectoryAdapter, CopiesARoomFolderWithEverythingInIt) {
    const test::TestFolders folders;
    AppDataDirectoryAdapter store;
    ASSERT_TRUE(store.createSubdirectory(adapterRoom));
    ASSERT_TRUE(store.writeFile(adapterRoom, "room.json", "{}"));
    // Asking for the path also creates the dry folder, without which replaceWithText would have no
    // place to write.
    ASSERT_TRUE(juce::File(store.getDryFilePath(adapterRoom, "a.wav")).replaceWithText("dry"));
    ASSERT_TRUE(
        juce::File(store.getBinauralizedFilePath(adapterRoom, "b.wav")).replaceWithText("render"));

    ASSERT_TRUE(store.copySubdirectory(adapterRoom, otherRoom));

    // The paths are relative to each room's own folder, so the two listings are equal although the
    // rooms have different names.
    EXPECT_EQ(tree(folders.root().getChildFile(otherRoom)),
              tree(folders.root().getChildFile(adapterRoom)));
    EXPECT_EQ(store.readFile(otherRoom, "room.json"), std::optional<std::string>("{}"));
    // The listings compare names, so the contents are checked apart.
    EXPECT_EQ(juce::File(store.getDryFilePath(otherRoom, "a.wav")).loadFileAsString(), "dry");
}

TEST(AppDataDirectoryAdapter, NeverCopiesOntoAnExistingTargetOrFromANonFolder) {
    const test::TestFolders folders;
    AppDataDirectoryAdapter store;
    ASSERT_TRUE(store.createSubdirectory(adapterRoom));
    ASSERT_TRUE(store.writeFile(adapterRoom, "room.json", "source"));
    ASSERT_TRUE(store.createSubdirectory(otherRoom));
    ASSERT_TRUE(store.writeFile(otherRoom, "room.json", "target"));
    const auto before = tree(folders.root());

    EXPECT_FALSE(store.copySubdirectory(adapterRoom, otherRoom));
    EXPECT_EQ(tree(folders.root()), before);
    // Both rooms hold a file of the same name, so only its text tells whether the target was
    // overwritten.
    EXPECT_EQ(store.readFile(otherRoom, "room.json"), std::optional<std::string>("target"));

    // A plain file in the store's root is refused in both roles: as a target because the name is
    // taken, as a source because it is no folder.
    ASSERT_TRUE(folders.root().getChildFile("stray").replaceWithText("file"));
    EXPECT_FALSE(store.copySubdirectory(adapterRoom, "stray"));
    EXPECT_FALSE(store.copySubdirectory("stray", "copy"));
    EXPECT_FALSE(store.copySubdirectory("missing", "copy"));
    // A refused source must not leave an empty target folder behind.
    EXPECT_FALSE(folders.root().getChildFile("copy").exists());
}

TEST(AppDataDirectoryAdapter, DeletesARoomFolderWithoutFollowingLinksOutOfIt) {
    const test::TestFolders folders;
    AppDataDirectoryAdapter store;
    ASSERT_TRUE(store.createSubdirectory(adapterRoom));
    ASSERT_TRUE(store.writeFile(adapterRoom, "room.json", "{}"));
    ASSERT_TRUE(juce::File(store.getSampleFilePath(adapterRoom, "s.wav")).replaceWithText("sound"));
    const auto outside = folders.folder().getChildFile("outside");
    ASSERT_TRUE(outside.getChildFile("keep.txt").create().wasOk());
    // The link lies inside the room and points to a folder outside it. A deletion that followed it
    // would take keep.txt along.
    ASSERT_TRUE(outside.createSymbolicLink(
        folders.root().getChildFile(adapterRoom).getChildFile("link"), false));

    EXPECT_TRUE(store.deleteSubdirectory(adapterRoom));

    EXPECT_FALSE(folders.root().getChildFile(adapterRoom).exists());
    EXPECT_TRUE(outside.getChildFile("keep.txt").existsAsFile());
    // Deleting is repeatable: a room that is already gone counts as success.
    EXPECT_TRUE(store.deleteSubdirectory(adapterRoom)) << "a folder that is gone is deleted";
}

TEST(AppDataDirectoryAdapter, ListsRoomFoldersOnlyAndBinauralizedFilesOnly) {
    const test::TestFolders folders;
    AppDataDirectoryAdapter store;
    // Asked before anything exists on disk: a missing store and a missing room give empty lists,
    // not failures.
    EXPECT_TRUE(store.listSubdirectories().empty());
    EXPECT_TRUE(store.listBinauralizedFiles(adapterRoom).empty());
    ASSERT_TRUE(store.createSubdirectory(adapterRoom));
    ASSERT_TRUE(store.createSubdirectory(".hidden"));
    ASSERT_TRUE(folders.root().getChildFile("stray.txt").replaceWithText("not a room"));
    // Goes through the adapter to have the folder created, then steps up to it from the file's
    // path.
    const auto renders =
        juce::File(store.getBinauralizedFilePath(adapterRoom, "a.wav")).getParentDirectory();
    ASSERT_TRUE(renders.getChildFile("a.wav").replaceWithText("a"));
    ASSERT_TRUE(renders.getChildFile(".b.wav").replaceWithText("b"));
    ASSERT_TRUE(renders.getChildFile("sub").createDirectory().wasOk());
    // A write in progress (or one a kill cut short) is no room's file: a
    // sweep of what the room no longer names must not take it.
    ASSERT_TRUE(renders.getChildFile(".qel-tmp-0123abcd").replaceWithText("partial"));

    // A leading dot does not keep a room out of the list, but a plain file in the root is not a
    // room.
    EXPECT_EQ(sorted(store.listSubdirectories()), sorted({adapterRoom, ".hidden"}));
    // The hidden .b.wav is listed while the temporary file is not, so a leading dot alone cannot
    // be what leaves a file out. The subfolder is missing because only files count.
    EXPECT_EQ(sorted(store.listBinauralizedFiles(adapterRoom)), sorted({"a.wav", ".b.wav"}));
}

// What the process last wrote into a room file, or recorded as read from
// it, is what a later save compares the file with: every instance shares it.
TEST(AppDataDirectoryAdapter, TheRecordOfARoomFileIsSharedAndFollowsEveryWrite) {
    const test::TestFolders folders;
    // Two instances, so that a record kept inside one of them would fail the checks made through
    // the other.
    AppDataDirectoryAdapter writer;
    AppDataDirectoryAdapter reader;
    ASSERT_TRUE(writer.createSubdirectory(adapterRoom));
    EXPECT_TRUE(reader.isRecordedFileContent(adapterRoom, "room.json", "anything"))
        << "no record, nothing to compare";

    ASSERT_TRUE(writer.writeFile(adapterRoom, "room.json", "{\n}"));
    const auto written = reader.readFile(adapterRoom, "room.json");
    ASSERT_TRUE(written.has_value());
    // The record holds the text as it was stored, with CR LF, and so matches what readFile returns
    // and not the string handed to writeFile.
    EXPECT_TRUE(reader.isRecordedFileContent(adapterRoom, "room.json", *written));
    EXPECT_FALSE(reader.isRecordedFileContent(adapterRoom, "room.json", "{\r\n }"));

    // Sets the record without touching the file, which still holds the earlier text. The new
    // record replaces the old one, so the file's real content no longer matches.
    reader.recordFileContent(adapterRoom, "room.json", "{\r\n }");
    EXPECT_TRUE(writer.isRecordedFileContent(adapterRoom, "room.json", "{\r\n }"));
    EXPECT_FALSE(writer.isRecordedFileContent(adapterRoom, "room.json", *written));
    EXPECT_EQ(writer.getWriteFault(), core::WriteFault::None);
}

TEST(AppDataDirectoryAdapter, CopiesASoundIntoTheRoomReplacingAnyFileOfThatName) {
    const test::TestFolders folders;
    AppDataDirectoryAdapter store;
    const auto source = folders.folder().getChildFile("drop.wav");
    ASSERT_TRUE(source.replaceWithText("new sound"));

    // The room was not created first: copying a sound makes the folders it needs.
    ASSERT_TRUE(store.copySampleFile(adapterRoom, test::TestFolders::path(source), "s.wav"));
    ASSERT_TRUE(source.replaceWithText("newer sound"));
    ASSERT_TRUE(store.copySampleFile(adapterRoom, test::TestFolders::path(source), "s.wav"));
    ASSERT_TRUE(store.copyDryFile(adapterRoom, test::TestFolders::path(source), "d.wav"));

    EXPECT_EQ(folders.root().getChildFile(adapterRoom + "/samples/s.wav").loadFileAsString(),
              "newer sound");
    EXPECT_EQ(folders.root().getChildFile(adapterRoom + "/dry/d.wav").loadFileAsString(),
              "newer sound");
    const auto samplePath = store.getSampleFilePath(adapterRoom, "s.wav");
    // Source and target are the same file here. A copy that emptied its target before reading
    // would lose the sound.
    EXPECT_TRUE(store.copySampleFile(adapterRoom, samplePath, "s.wav"))
        << "a file copied onto itself";
    EXPECT_EQ(juce::File(samplePath).loadFileAsString(), "newer sound");
}

TEST(AppDataDirectoryAdapter, AFailedCopyLeavesTheTargetAsItWas) {
    const test::TestFolders folders;
    AppDataDirectoryAdapter store;
    const auto source = folders.folder().getChildFile("drop.wav");
    ASSERT_TRUE(source.replaceWithText("old"));
    ASSERT_TRUE(store.copySampleFile(adapterRoom, test::TestFolders::path(source), "s.wav"));
    // The source now has 100,000 bytes, well over the limit used below, and differs from the "old"
    // already in the room.
    ASSERT_TRUE(source.replaceWithText(juce::String::repeatedString("x", 100000)));

    // A missing file, a folder, a relative path and no path at all. The relative one is refused
    // although a file of that name lies in the test's folder.
    for (const std::string& sourcePath :
         {test::TestFolders::path(folders.folder().getChildFile("missing.wav")),
          test::TestFolders::path(folders.folder()), std::string("drop.wav"), std::string()})
        EXPECT_FALSE(store.copySampleFile(adapterRoom, sourcePath, "s.wav"))
            << "source \"" << sourcePath << "\"";
    {
        const test::ScopedFileSizeLimit limit(4096);
        EXPECT_FALSE(store.copySampleFile(adapterRoom, test::TestFolders::path(source), "s.wav"));
    }

    EXPECT_EQ(folders.root().getChildFile(adapterRoom + "/samples/s.wav").loadFileAsString(),
              "old");
    // A copy that broke off halfway must also clear away its temporary file.
    EXPECT_EQ(tree(folders.root().getChildFile(adapterRoom + "/samples")),
              std::vector<std::string>{"s.wav"});
}

TEST(AppDataDirectoryAdapter, DeletingAFileThatIsAbsentSucceeds) {
    const test::TestFolders folders;
    AppDataDirectoryAdapter store;
    ASSERT_TRUE(store.createSubdirectory(adapterRoom));
    EXPECT_TRUE(store.deleteSampleFile(adapterRoom, "absent.wav"));
    EXPECT_TRUE(store.deleteDryFile(adapterRoom, "absent.wav"));
    // This room was never created, and the call still succeeds: what counts is that the file is
    // not there afterwards.
    EXPECT_TRUE(store.deleteBinauralizedFile(otherRoom, "absent.wav"));

    // The other half of the rule: success has to mean a real deletion where the file exists.
    ASSERT_TRUE(juce::File(store.getDryFilePath(adapterRoom, "d.wav")).replaceWithText("dry"));
    EXPECT_TRUE(store.deleteDryFile(adapterRoom, "d.wav"));
    EXPECT_FALSE(folders.root().getChildFile(adapterRoom + "/dry/d.wav").exists());
}

TEST(AppDataDirectoryAdapter, AskingForAPathCreatesItsFolderButNotTheFile) {
    const test::TestFolders folders;
    AppDataDirectoryAdapter store;
    ASSERT_TRUE(store.createSubdirectory(adapterRoom));
    const auto dry = folders.root().getChildFile(adapterRoom).getChildFile("dry");
    // Makes sure the folder is not there yet, so that its presence later can only come from asking
    // for the path.
    ASSERT_FALSE(dry.exists());

    EXPECT_EQ(store.getDryFilePath(adapterRoom, "g.wav"),
              test::TestFolders::path(dry.getChildFile("g.wav")));
    EXPECT_EQ(store.getSampleFilePath(adapterRoom, "s.wav"),
              test::TestFolders::path(folders.root().getChildFile(adapterRoom + "/samples/s.wav")));
    EXPECT_EQ(
        store.getBinauralizedFilePath(adapterRoom, "b.wav"),
        test::TestFolders::path(folders.root().getChildFile(adapterRoom + "/binauralized/b.wav")));

    EXPECT_TRUE(dry.isDirectory());
    EXPECT_FALSE(dry.getChildFile("g.wav").exists());
    // Exactly the three folders, one for each path asked for, and no file in them.
    EXPECT_EQ(tree(folders.root().getChildFile(adapterRoom)),
              sorted({"binauralized", "dry", "samples"}));
}

} // namespace
} // namespace tk::qel
