#include "plugin/platform/XdgOpenLauncher.h"

#include <string>
#include <thread>

#include <spawn.h>
#include <sys/wait.h>

extern char** environ;

namespace tk::qel {

bool XdgOpenLauncher::launch(const juce::File& document) {
    std::string program = "xdg-open";
    std::string path = document.getFullPathName().toStdString();
    char* argv[] = {program.data(), path.data(), nullptr};
    pid_t child = 0;
    if (::posix_spawnp(&child, program.c_str(), nullptr, nullptr, argv, environ) != 0)
        return false;
    // xdg-open hands the document to a long-lived application and ends;
    // waiting for it elsewhere keeps no zombie behind.
    std::thread([child] {
        int status = 0;
        ::waitpid(child, &status, 0);
    }).detach();
    return true;
}

} // namespace tk::qel
