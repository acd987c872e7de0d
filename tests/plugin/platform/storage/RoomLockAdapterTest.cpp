/*
 * Pins down the rule that one room has at most one holder, whether the rivals are adapters in one
 * process or separate processes. Rivals in this process are further RoomLockAdapter objects;
 * LockHelperProcess stands for another process, its first line telling whether it got the room and
 * finish() ending it. Each test declares its TestFolders first, so that the folders outlive the
 * adapters and helpers declared after them. The lock is a file in a "locks" folder under
 * folders.root(), so the tests also check what is left on disk.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include <unistd.h>

#include "plugin/platform/storage/RoomLockAdapter.h"
#include "support/plugin/LockHelperProcess.h"
#include "support/plugin/TestFolders.h"

namespace tk::qel {
namespace {

using test::LockHelperProcess;

const std::string roomR = "5d41402a-bc4b-4a76-b971-9d911017c592";
const std::string roomS = "7d793037-a076-4c5c-9b2e-2b1c1f1e0d0a";

TEST(RoomLockAdapter, ASecondClaimInTheSameProcessFailsUntilTheFirstIsGivenBack) {
    const test::TestFolders folders;
    RoomLockAdapter first;
    RoomLockAdapter second;

    EXPECT_TRUE(first.acquire(roomR));
    EXPECT_FALSE(second.acquire(roomR));
    first.release();
    EXPECT_TRUE(second.acquire(roomR));
    // Having held the room before gives no right to it: after release() the first adapter is
    // refused like any other.
    EXPECT_FALSE(first.acquire(roomR));
}

TEST(RoomLockAdapter, TheHolderMayClaimItsRoomAgain) {
    const test::TestFolders folders;
    RoomLockAdapter holder;
    RoomLockAdapter other;
    ASSERT_TRUE(holder.acquire(roomR));

    EXPECT_TRUE(holder.acquire(roomR));
    // The repeated claim must not drop the first one or leave a gap through which another adapter
    // gets in.
    EXPECT_FALSE(other.acquire(roomR));
}

TEST(RoomLockAdapter, AFailedClaimStillGivesUpTheRoomHeldBefore) {
    const test::TestFolders folders;
    RoomLockAdapter holder;
    RoomLockAdapter holderOfS;
    RoomLockAdapter third;
    ASSERT_TRUE(holder.acquire(roomR));
    ASSERT_TRUE(holderOfS.acquire(roomS));

    // An adapter holds one room at a time and gives up the old one even when the new one is
    // refused. Here holder has R, asks for S, gets false and ends with neither, so third can take
    // R.
    EXPECT_FALSE(holder.acquire(roomS));

    EXPECT_TRUE(third.acquire(roomR));
}

TEST(RoomLockAdapter, ReleasingWithoutAClaimDoesNothingAndDestructionGivesTheClaimBack) {
    const test::TestFolders folders;
    RoomLockAdapter idle;
    idle.release();
    {
        RoomLockAdapter holder;
        ASSERT_TRUE(holder.acquire(roomR));
        // A release() from an adapter that holds nothing must not free a room held by another one;
        // the refusal of other below shows it.
        idle.release();
        RoomLockAdapter other;
        EXPECT_FALSE(other.acquire(roomR));
    }
    // No release() was called on holder: leaving the block destroyed it, and that alone freed the
    // room.
    EXPECT_TRUE(idle.acquire(roomR));
}

TEST(RoomLockAdapter, AClaimHeldByAnotherProcessFailsAtOnce) {
    const test::TestFolders folders;
    LockHelperProcess helper(roomR);
    ASSERT_EQ(helper.firstLine, "held");
    RoomLockAdapter lock;

    EXPECT_FALSE(lock.acquire(roomR));
    EXPECT_TRUE(lock.acquire(roomS));

    ASSERT_EQ(helper.finish(), "released");
    // A fresh adapter is used because lock now holds S. If the refusal had left R marked as taken
    // within this process, this claim would fail although the helper has let go.
    RoomLockAdapter other;
    EXPECT_TRUE(other.acquire(roomR)) << "the refused room was not left claimed in this process";
}

TEST(RoomLockAdapter, AnotherProcessCannotClaimARoomHeldHere) {
    const test::TestFolders folders;
    RoomLockAdapter lock;
    ASSERT_TRUE(lock.acquire(roomR));

    LockHelperProcess refused(roomR);
    EXPECT_EQ(refused.firstLine, "refused");
    // "released" only reports that the helper came to its end; a helper that was refused prints it
    // too.
    EXPECT_EQ(refused.finish(), "released");

    lock.release();
    LockHelperProcess taken(roomR);
    EXPECT_EQ(taken.firstLine, "held");
}

TEST(RoomLockAdapter, AProcessThatEndsWithoutReleasingLosesItsClaim) {
    const test::TestFolders folders;
    LockHelperProcess helper(roomR);
    ASSERT_EQ(helper.firstLine, "held");
    helper.kill();

    RoomLockAdapter lock;
    EXPECT_TRUE(lock.acquire(roomR));
}

TEST(RoomLockAdapter, ALockThatCannotBeMadeCountsAsHeldElsewhere) {
    const test::TestFolders folders;
    RoomLockAdapter lock;
    {
        const juce::File blocker = folders.folder().getChildFile("blocker");
        // A plain file stands where a parent folder is needed, so nothing can be created below it,
        // whatever the user's permissions.
        ASSERT_TRUE(blocker.replaceWithText("not a folder"));
        const test::ScopedEnvironmentVariable data(
            "XDG_DATA_HOME", test::TestFolders::path(blocker.getChildFile("data")));
        EXPECT_FALSE(lock.acquire(roomR));
    }
    // The same adapter tries again with the usual data folder, so a failed claim must leave it
    // usable.
    EXPECT_TRUE(lock.acquire(roomR)) << "the failed claim left nothing behind";
    EXPECT_TRUE(folders.root().getChildFile("locks").getChildFile(roomR + ".lock").existsAsFile());
}

// Sandboxed hosts give their processes temporary folders of their own: the
// lock lives with the rooms, so a process with another TMPDIR still sees it,
// and nothing is left in either temporary folder.
TEST(RoomLockAdapter, AProcessWithAnotherTemporaryFolderSeesTheSameLock) {
    const test::TestFolders folders;
    const juce::File otherTemporary = folders.folder().getChildFile("other-tmp");
    ASSERT_TRUE(otherTemporary.createDirectory());
    RoomLockAdapter lock;
    ASSERT_TRUE(lock.acquire(roomR));
    {
        const test::ScopedEnvironmentVariable tmp("TMPDIR",
                                                  test::TestFolders::path(otherTemporary));
        LockHelperProcess refused(roomR);
        EXPECT_EQ(refused.firstLine, "refused");
        EXPECT_EQ(refused.finish(), "released");
    }
    lock.release();
    {
        const test::ScopedEnvironmentVariable tmp("TMPDIR",
                                                  test::TestFolders::path(otherTemporary));
        // Now the helper claims first, so the lock is seen in both directions.
        LockHelperProcess helper(roomR);
        ASSERT_EQ(helper.firstLine, "held");
        EXPECT_FALSE(lock.acquire(roomR));
        EXPECT_EQ(helper.finish(), "released");
    }
    EXPECT_EQ(otherTemporary.getNumberOfChildFiles(juce::File::findFilesAndDirectories), 0);
    EXPECT_EQ(folders.temporary().getNumberOfChildFiles(juce::File::findFilesAndDirectories), 0);
}

// One room folder, two names: the real folder in one data folder and a
// symbolic link to it from another. Whichever name a process reaches it by,
// and whichever process claims first, the other is refused; another room of
// the same identifier that is a folder of its own is a room of its own.
TEST(RoomLockAdapter, ARoomReachedThroughALinkFromAnotherDataFolderIsOneClaim) {
    const test::TestFolders folders;
    ASSERT_TRUE(folders.root().getChildFile(roomR).createDirectory());
    const juce::File otherData = folders.folder().getChildFile("other-data");
    const juce::File otherStore = otherData.getChildFile("Talvik").getChildFile("QEL");
    ASSERT_TRUE(otherStore.createDirectory());
    ASSERT_EQ(::symlink(test::TestFolders::path(folders.root().getChildFile(roomR)).c_str(),
                        test::TestFolders::path(otherStore.getChildFile(roomR)).c_str()),
              0);
    for (const bool linkFirst : {false, true}) {
        SCOPED_TRACE(linkFirst ? "through the link first" : "the real folder first");
        // Optional, so that the variable can be set either before the helper starts or after it.
        // Either way the helper and this process reach the room by different paths, one through
        // the link.
        std::optional<test::ScopedEnvironmentVariable> data;
        if (!linkFirst)
            data.emplace("XDG_DATA_HOME", test::TestFolders::path(otherData));
        LockHelperProcess helper(roomR);
        ASSERT_EQ(helper.firstLine, "held");
        data.reset();
        if (linkFirst)
            data.emplace("XDG_DATA_HOME", test::TestFolders::path(otherData));
        RoomLockAdapter lock;
        EXPECT_FALSE(lock.acquire(roomR));
        EXPECT_EQ(lock.getFailure(), "");
        EXPECT_EQ(helper.finish(), "released");
        EXPECT_TRUE(lock.acquire(roomR));
    }
    EXPECT_EQ(otherStore.getChildFile("locks").getNumberOfChildFiles(juce::File::findFiles), 0)
        << "the claim lives beside the real room folder";

    // The same identifier as a folder of its own in the other data folder.
    ASSERT_TRUE(otherStore.getChildFile(roomR).deleteFile());
    // The link had to go first: with it in place this path would still lead to the real folder,
    // and both claims below would be for one room.
    ASSERT_TRUE(otherStore.getChildFile(roomR).createDirectory());
    RoomLockAdapter here;
    ASSERT_TRUE(here.acquire(roomR));
    const test::ScopedEnvironmentVariable data("XDG_DATA_HOME", test::TestFolders::path(otherData));
    RoomLockAdapter there;
    EXPECT_TRUE(there.acquire(roomR));
}

TEST(RoomLockAdapter, HoldingARoomRemovesTheOldTemporaryFolderLockFile) {
    const test::TestFolders folders;
    const juce::File legacy = folders.temporary().getChildFile("QEL-" + roomR);
    // The file must exist before the claim, or the last check would pass with nothing removed.
    ASSERT_TRUE(legacy.replaceWithText(""));
    RoomLockAdapter lock;
    ASSERT_TRUE(lock.acquire(roomR));
    EXPECT_FALSE(legacy.exists());
}

TEST(RoomLockAdapter, RefusesARoomNameThatWouldLeaveTheLockFolder) {
    const test::TestFolders folders;
    RoomLockAdapter lock;
    // Joined to the lock folder's path, this name would land beside that folder and "a/b" in a
    // subfolder of it.
    EXPECT_FALSE(lock.acquire("../" + roomR));
    EXPECT_FALSE(lock.acquire("a/b"));
    EXPECT_EQ(folders.temporary().getNumberOfChildFiles(juce::File::findFilesAndDirectories), 0);
    EXPECT_EQ(folders.folder().getNumberOfChildFiles(juce::File::findFilesAndDirectories), 2);
    // A valid claim creates this folder, so its absence shows that the name is refused before
    // anything is made on disk.
    EXPECT_FALSE(folders.root().exists());
}

} // namespace
} // namespace tk::qel
