// Files replaced through a temporary file beside them: the cause of a failed
// write, and the clean-up of temporary files that writers killed in the
// middle left behind, which never takes a live writer's file.
#include <gtest/gtest.h>

#include <atomic>
#include <cerrno>
#include <string>
#include <thread>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include "core/platform/WorkStopScope.h"
#include "plugin/platform/storage/FileReplacement.h"
#include "plugin/platform/storage/WriteStop.h"
#include "support/plugin/ScopedFileSizeLimit.h"
#include "support/plugin/TestFolders.h"

namespace tk::qel {
namespace {

bool writeText(const juce::File& target, const std::string& text, int* error = nullptr) {
    return replaceFileThroughTemporary(
        target,
        [&](const juce::File& temporary) {
            return writeWholeFile(temporary, text.data(), text.size(), error);
        },
        error);
}

int temporaryFilesIn(const juce::File& folder) {
    int count = 0;
    for (const auto& file : folder.findChildFiles(juce::File::findFilesAndDirectories, false))
        if (isTemporaryFileName(file.getFileName().toStdString()))
            ++count;
    return count;
}

TEST(FileReplacement, TemporaryFileNamesAreOnlyThoseItMakes) {
    struct Case {
        const char* name;
        bool temporary;
    };
    const Case cases[] = {
        {".qel-tmp-0123abcd", true}, {".qel-tmp-x", true},   {".qel-tmp-", false},
        {"qel-tmp-1", false},        {"a.qel-tmp-1", false}, {".qel-tmp", false},
        {"room.json", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(isTemporaryFileName(c.name), c.temporary) << c.name;
}

// The cause of a failed write reaches the caller, and nothing of the write is
// left.
TEST(FileReplacement, AFailedWriteSaysWhyAndLeavesThePreviousFile) {
    const test::TestFolders folders;
    const juce::File target = folders.folder().getChildFile("room.json");
    ASSERT_TRUE(writeText(target, "before"));

    int error = 0;
    {
        const test::ScopedFileSizeLimit limit(4);
        EXPECT_FALSE(writeText(target, "longer than four", &error));
    }
    EXPECT_EQ(error, EFBIG);
    EXPECT_EQ(target.loadFileAsString(), "before");
    EXPECT_EQ(temporaryFilesIn(folders.folder()), 0);

    error = 0;
    EXPECT_FALSE(writeText(folders.folder().getChildFile("gone").getChildFile("a"), "x", &error));
    EXPECT_EQ(error, ENOENT);
}

// A stop asked for at any point of a write (a close, a newer file) ends it
// there: the target stays as it was, nothing of the write is left, and the
// one who asked learns whether the file had already replaced the target.
TEST(FileReplacement, AStoppedWriteLeavesTheTargetAndNoTemporaryFile) {
    enum class StopAt { BeforeTheBytes, BeforeTheRename, AfterTheRename };
    const std::string content(3 << 20, 'x'); // three blocks of a stoppable write
    for (const StopAt at :
         {StopAt::BeforeTheBytes, StopAt::BeforeTheRename, StopAt::AfterTheRename}) {
        SCOPED_TRACE(static_cast<int>(at));
        const test::TestFolders folders;
        const juce::File target = folders.folder().getChildFile("render.wav");
        ASSERT_TRUE(writeText(target, "before"));
        WriteStop stop;
        const core::WorkStopScope stopFlag(stop.flag()); // as the render writer runs a write
        int error = 0;
        const bool written = replaceFileThroughTemporary(
            target,
            [&](const juce::File& temporary) {
                if (at == StopAt::BeforeTheBytes)
                    (void)stop.request();
                const bool whole =
                    writeWholeFile(temporary, content.data(), content.size(), &error);
                if (at == StopAt::BeforeTheRename)
                    (void)stop.request();
                return whole;
            },
            &error, &stop);

        if (at == StopAt::AfterTheRename) {
            EXPECT_TRUE(written);
            EXPECT_TRUE(stop.request()) << "the file was in place before the stop";
            EXPECT_EQ(target.getSize(), static_cast<juce::int64>(content.size()));
        } else {
            EXPECT_FALSE(written);
            EXPECT_EQ(error, ECANCELED);
            EXPECT_FALSE(stop.request());
            EXPECT_EQ(target.loadFileAsString(), "before");
        }
        EXPECT_EQ(temporaryFilesIn(folders.folder()), 0);
    }
}

TEST(FileReplacement, OnlyTemporaryFilesThatNoWriterHoldsAreRemoved) {
    const test::TestFolders folders;
    const juce::File folder = folders.folder();
    const juce::File stale = folder.getChildFile(".qel-tmp-1");
    const juce::File held = folder.getChildFile(".qel-tmp-2");
    const juce::File other = folder.getChildFile("room.json");
    const juce::File nested = folder.getChildFile(".qel-tmp-3");
    const juce::File outside = folders.temporary().getChildFile("target");
    for (const juce::File& file : {stale, held, other, outside})
        ASSERT_TRUE(file.replaceWithText("text"));
    ASSERT_TRUE(nested.createDirectory());
    ASSERT_EQ(::symlink(outside.getFullPathName().toRawUTF8(),
                        folder.getChildFile(".qel-tmp-4").getFullPathName().toRawUTF8()),
              0);
    const int writer = ::open(held.getFullPathName().toRawUTF8(), O_RDWR);
    ASSERT_GE(writer, 0);
    ASSERT_EQ(::flock(writer, LOCK_EX | LOCK_NB), 0);

    EXPECT_EQ(removeStaleTemporaryFiles(folder), 1);
    EXPECT_FALSE(stale.exists());
    EXPECT_TRUE(held.existsAsFile());
    EXPECT_TRUE(other.existsAsFile());
    EXPECT_TRUE(nested.isDirectory());
    EXPECT_TRUE(folder.getChildFile(".qel-tmp-4").isSymbolicLink());
    EXPECT_EQ(outside.loadFileAsString(), "text");

    ::close(writer); // the writer died: its file is stale now
    EXPECT_EQ(removeStaleTemporaryFiles(folder), 1);
    EXPECT_FALSE(held.exists());
}

// A clean-up that runs while writers write (another instance opening the
// room) takes none of their files: every write lands whole.
TEST(FileReplacement, WritesRacingAgainstTheCleanUpAllLand) {
    const test::TestFolders folders;
    const juce::File folder = folders.folder();
    constexpr int kWrites = 400;
    std::atomic<bool> writing{true};
    std::atomic<int> landed{0};
    std::thread cleaner([&] {
        while (writing.load())
            (void)removeStaleTemporaryFiles(folder);
    });
    std::thread writers[2];
    for (int w = 0; w < 2; ++w)
        writers[w] = std::thread([&, w] {
            const juce::File target = folder.getChildFile("file" + juce::String(w));
            for (int i = 0; i < kWrites; ++i)
                if (writeText(target, std::to_string(i)))
                    ++landed;
        });
    for (auto& writer : writers)
        writer.join();
    writing.store(false);
    cleaner.join();
    EXPECT_EQ(landed.load(), 2 * kWrites);
    EXPECT_EQ(folder.getChildFile("file0").loadFileAsString(), juce::String(kWrites - 1));
    EXPECT_EQ(temporaryFilesIn(folder), 0);
}

} // namespace
} // namespace tk::qel
