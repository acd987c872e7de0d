#include "plugin/platform/desktop/XdgOpenLauncher.h"

#include <algorithm>
#include <string>
#include <vector>

#include <spawn.h>
#include <sys/wait.h>

extern char** environ;

namespace tk::qel {

namespace {

// Children started and not yet seen to end. xdg-open hands the document to
// a long-lived application and ends soon; each launch collects the ones that
// have ended, without waiting, so none lingers for long as a zombie and no
// thread of ours outlives the plug-in's code. [message thread]
std::vector<pid_t>& pendingChildren() {
    static std::vector<pid_t> children;
    return children;
}

void collectEndedChildren() {
    auto& children = pendingChildren();
    children.erase(std::remove_if(children.begin(), children.end(),
                                  [](pid_t child) {
                                      int status = 0;
                                      return ::waitpid(child, &status, WNOHANG) != 0;
                                  }),
                   children.end());
}

} // namespace

bool XdgOpenLauncher::launch(const juce::File& document) {
    collectEndedChildren();
    std::string program = "xdg-open";
    std::string path = document.getFullPathName().toStdString();
    char* argv[] = {program.data(), path.data(), nullptr};
    pid_t child = 0;
    if (::posix_spawnp(&child, program.c_str(), nullptr, nullptr, argv, environ) != 0)
        return false;
    pendingChildren().push_back(child);
    return true;
}

} // namespace tk::qel
