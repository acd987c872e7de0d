#pragma once

#include <string>

#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace tk::qel::test {

// The room-lock helper program (QEL_ROOM_LOCK_HELPER, its path, defined by
// the test target) running as a second process with this test's environment
// (so with its XDG_DATA_HOME and TMPDIR as they are when it starts): it
// claims a room at start and holds it until finish() closes its input, or
// until kill() ends it without a word.
class LockHelperProcess {
public:
    explicit LockHelperProcess(const std::string& room) {
        int toChild[2];
        int fromChild[2];
        if (::pipe(toChild) != 0 || ::pipe(fromChild) != 0)
            return;
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, toChild[0], STDIN_FILENO);
        posix_spawn_file_actions_adddup2(&actions, fromChild[1], STDOUT_FILENO);
        posix_spawn_file_actions_addclose(&actions, toChild[1]);
        posix_spawn_file_actions_addclose(&actions, fromChild[0]);
        std::string program = QEL_ROOM_LOCK_HELPER;
        std::string argument = room;
        char* argv[] = {program.data(), argument.data(), nullptr};
        if (posix_spawn(&pid, program.c_str(), &actions, nullptr, argv, environ) != 0)
            pid = -1;
        posix_spawn_file_actions_destroy(&actions);
        ::close(toChild[0]);
        ::close(fromChild[1]);
        input = toChild[1];
        output = fromChild[0];
        firstLine = readLine();
    }

    ~LockHelperProcess() {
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
        closeInput();
        const auto line = readLine();
        waitForExit();
        return line;
    }

    // Ends the helper at once, without any chance to release.
    void kill() {
        ::kill(pid, SIGKILL);
        closeInput();
        waitForExit();
    }

private:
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
        if (pid <= 0)
            return;
        int status = 0;
        ::waitpid(pid, &status, 0);
        pid = -1;
    }

    pid_t pid = -1;
    int input = -1;
    int output = -1;
};

} // namespace tk::qel::test
