/*
 * Checks that a room can be claimed by one RoomLockAdapter at a time, both between adapters in
 * this process and between processes. LockHelperProcess starts a second program that claims a room
 * and reports over a pipe, then holds its claim until its input is closed or it is killed. Each
 * test first makes a TestFolders, whose environment the adapters and the helper share, so both
 * look for the lock in the same place. A helper must therefore be started after any change to the
 * environment, since it gets its copy at the start.
 */
#include <gtest/gtest.h>

#include <string>

#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include "plugin/platform/RoomLockAdapter.h"
#include "support/plugin/TestFolders.h"

extern char** environ;

namespace tk::qel {
namespace {

const std::string roomR = "5d41402a-bc4b-4a76-b971-9d911017c592";
const std::string roomS = "7d793037-a076-4c5c-9b2e-2b1c1f1e0d0a";

// The room-lock helper program running as a second process with this test's
// environment (so with its XDG_DATA_HOME and TMPDIR): it claims a room at start and holds it
// until finish() closes its input, or until kill() ends it without a word.
class LockHelperProcess {
public:
    explicit LockHelperProcess(const std::string& room) {
        int toChild[2];
        int fromChild[2];
        // Without pipes the pid and both descriptors stay at -1 and the first line stays empty, so
        // a test comparing it with "held" fails instead of hanging.
        if (::pipe(toChild) != 0 || ::pipe(fromChild) != 0)
            return;
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, toChild[0], STDIN_FILENO);
        posix_spawn_file_actions_adddup2(&actions, fromChild[1], STDOUT_FILENO);
        // The child must not keep the parent's ends. With its own copy of the writing end of its
        // input, it would never see that input end when finish() closes it.
        posix_spawn_file_actions_addclose(&actions, toChild[1]);
        posix_spawn_file_actions_addclose(&actions, fromChild[0]);
        std::string program = QEL_ROOM_LOCK_HELPER;
        std::string argument = room;
        char* argv[] = {program.data(), argument.data(), nullptr};
        // posix_spawn returns an error number and may leave the pid undefined, so it is set back
        // to -1 for the checks in waitForExit() and the destructor.
        if (posix_spawn(&pid, program.c_str(), &actions, nullptr, argv, environ) != 0)
            pid = -1;
        posix_spawn_file_actions_destroy(&actions);
        ::close(toChild[0]);
        ::close(fromChild[1]);
        // The parent has just closed the child's ends. If it still held the writing end of the
        // output, readLine() would block forever once the helper had died.
        input = toChild[1];
        output = fromChild[0];
        // Blocks until the helper has reported, so the claim is decided by the time the
        // constructor returns.
        firstLine = readLine();
    }

    ~LockHelperProcess() {
        // Covers tests that leave early or never call finish(). After finish() or kill() the pid
        // is -1 and there is nothing left to end.
        if (pid > 0)
            kill();
        if (output >= 0)
            ::close(output);
    }

    // "held" or "refused"; empty when the helper did not start.
    std::string firstLine;

    // Lets the helper give its claim back and waits until it has exited.
    // Its last words: "released".
    std::string finish() {
        // The input has to close first: the helper says nothing more until then, so reading first
        // would wait forever.
        closeInput();
        const auto line = readLine();
        waitForExit();
        return line;
    }

    // Ends the helper at once, without any chance to release.
    void kill() {
        ::kill(pid, SIGKILL);
        closeInput();
        // Waits until the process is really gone, so a test may claim the room right afterwards.
        waitForExit();
    }

private:
    // Reads one byte at a time so that nothing beyond the line break is taken from the next line.
    // End of input or an error ends the line with whatever has arrived, possibly nothing.
    std::string readLine() {
        std::string line;
        char c = 0;
        while (output >= 0 && ::read(output, &c, 1) == 1 && c != '\n')
            line += c;
        return line;
    }

    void closeInput() {
        if (input >= 0)
            ::close(input);
        input = -1;
    }

    void waitForExit() {
        // waitpid() with -1 would wait for any child, not for this one.
        if (pid <= 0)
            return;
        int status = 0;
        ::waitpid(pid, &status, 0);
        // Once reaped, the number may go to another process, which the destructor must not signal.
        pid = -1;
    }

    pid_t pid = -1;
    int input = -1;
    int output = -1;
};

TEST(RoomLockAdapter, ASecondClaimInTheSameProcessFailsUntilTheFirstIsGivenBack) {
    const test::TestFolders folders;
    RoomLockAdapter first;
    RoomLockAdapter second;

    EXPECT_TRUE(first.acquire(roomR));
    // A POSIX record lock belongs to the whole process and would not refuse this, so the test pins
    // down exclusion between two adapters in one process.
    EXPECT_FALSE(second.acquire(roomR));
    first.release();
    EXPECT_TRUE(second.acquire(roomR));
    EXPECT_FALSE(first.acquire(roomR));
}

TEST(RoomLockAdapter, TheHolderMayClaimItsRoomAgain) {
    const test::TestFolders folders;
    RoomLockAdapter holder;
    RoomLockAdapter other;
    ASSERT_TRUE(holder.acquire(roomR));

    EXPECT_TRUE(holder.acquire(roomR));
    // Claiming again must not drop the claim on the way: the other adapter is still refused.
    EXPECT_FALSE(other.acquire(roomR));
}

TEST(RoomLockAdapter, AFailedClaimStillGivesUpTheRoomHeldBefore) {
    const test::TestFolders folders;
    RoomLockAdapter holder;
    RoomLockAdapter holderOfS;
    RoomLockAdapter third;
    ASSERT_TRUE(holder.acquire(roomR));
    ASSERT_TRUE(holderOfS.acquire(roomS));

    // The old room is given up even though the new one is refused, so after a failed claim the
    // adapter holds nothing.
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
        // The idle adapter must not free a room that another one holds.
        idle.release();
        RoomLockAdapter other;
        EXPECT_FALSE(other.acquire(roomR));
    }
    EXPECT_TRUE(idle.acquire(roomR));
}

TEST(RoomLockAdapter, AClaimHeldByAnotherProcessFailsAtOnce) {
    const test::TestFolders folders;
    LockHelperProcess helper(roomR);
    ASSERT_EQ(helper.firstLine, "held");
    RoomLockAdapter lock;

    EXPECT_FALSE(lock.acquire(roomR));
    // A refusal leaves the adapter usable for another room.
    EXPECT_TRUE(lock.acquire(roomS));

    ASSERT_EQ(helper.finish(), "released");
    RoomLockAdapter other;
    EXPECT_TRUE(other.acquire(roomR)) << "the refused room was not left claimed in this process";
}

TEST(RoomLockAdapter, AnotherProcessCannotClaimARoomHeldHere) {
    const test::TestFolders folders;
    RoomLockAdapter lock;
    ASSERT_TRUE(lock.acquire(roomR));

    // A refused helper also runs on until its input closes, and it too answers "released".
    LockHelperProcess refused(roomR);
    EXPECT_EQ(refused.firstLine, "refused");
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
        ASSERT_TRUE(blocker.replaceWithText("not a folder"));
        // The data folder would lie below a regular file, so no lock folder can be made there. The
        // adapter already exists at this point, so it has to look the folder up when claiming, not
        // when constructed.
        const test::ScopedEnvironmentVariable data(
            "XDG_DATA_HOME", test::TestFolders::path(blocker.getChildFile("data")));
        EXPECT_FALSE(lock.acquire(roomR));
    }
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
        // The same check the other way round: now the helper holds the room and this process, back
        // on the common lock folder, is refused.
        const test::ScopedEnvironmentVariable tmp("TMPDIR",
                                                  test::TestFolders::path(otherTemporary));
        LockHelperProcess helper(roomR);
        ASSERT_EQ(helper.firstLine, "held");
        EXPECT_FALSE(lock.acquire(roomR));
        EXPECT_EQ(helper.finish(), "released");
    }
    EXPECT_EQ(otherTemporary.getNumberOfChildFiles(juce::File::findFilesAndDirectories), 0);
    EXPECT_EQ(folders.temporary().getNumberOfChildFiles(juce::File::findFilesAndDirectories), 0);
}

TEST(RoomLockAdapter, HoldingARoomRemovesTheOldTemporaryFolderLockFile) {
    const test::TestFolders folders;
    const juce::File legacy = folders.temporary().getChildFile("QEL-" + roomR);
    ASSERT_TRUE(legacy.replaceWithText(""));
    RoomLockAdapter lock;
    ASSERT_TRUE(lock.acquire(roomR));
    EXPECT_FALSE(legacy.exists());
}

TEST(RoomLockAdapter, RefusesARoomNameThatWouldLeaveTheLockFolder) {
    const test::TestFolders folders;
    RoomLockAdapter lock;
    EXPECT_FALSE(lock.acquire("../" + roomR));
    EXPECT_FALSE(lock.acquire("a/b"));
    EXPECT_EQ(folders.temporary().getNumberOfChildFiles(juce::File::findFilesAndDirectories), 0);
    // The folder still has just its two entries and the room root does not exist, so the name is
    // refused before any folder is made.
    EXPECT_EQ(folders.folder().getNumberOfChildFiles(juce::File::findFilesAndDirectories), 2);
    EXPECT_FALSE(folders.root().exists());
}

} // namespace
} // namespace tk::qel
