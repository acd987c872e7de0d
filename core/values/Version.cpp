/*
 * Turns three macros, without which compilation stops, into the build's identity and the line
 * shown to the user.
 */
#include "core/values/Version.h"

#ifndef QEL_VERSION_TEXT
#error "QEL_VERSION_TEXT must be defined by the build"
#endif
#ifndef QEL_BUILD_NUMBER
#error "QEL_BUILD_NUMBER must be defined by the build"
#endif
#ifndef QEL_BUILD_KIND
#error "QEL_BUILD_KIND must be defined by the build"
#endif

namespace tk::qel::core {

BuildKind getBuildKind() {
    // The macro is pasted in as a name, so it must expand to a bare enumerator such as Release,
    // not to a string or a number.
    return BuildKind::QEL_BUILD_KIND;
}

std::string getVersion() {
    return QEL_VERSION_TEXT;
}

int getBuildNumber() {
    return QEL_BUILD_NUMBER;
}

std::string describeVersion(BuildKind kind, const std::string& version, int buildNumber) {
    switch (kind) {
    case BuildKind::Release:
        return "QEL " + version + " (" + std::to_string(buildNumber) + ")";
    case BuildKind::Unnumbered:
        return "QEL 9.9.9";
    case BuildKind::Local:
        return "local build";
    }
    return {};
}

std::string describeVersion() {
    return describeVersion(getBuildKind(), getVersion(), getBuildNumber());
}

} // namespace tk::qel::core
