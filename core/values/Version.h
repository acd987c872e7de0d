#pragma once

#include <string>

#include "core/values/BuildKind.h"

namespace tk::qel::core {

// The build's identity, fixed when the system is built (core/CMakeLists.txt:
// the project version, QEL_BUILD_KIND and QEL_BUILD_NUMBER).
BuildKind getBuildKind();
std::string getVersion();
int getBuildNumber();

// The version line shown to the user:
// Release     "QEL <version> (<build number>)"
// Unnumbered  "QEL 9.9.9", whatever the version and number
// Local       "local build"
// any other kind: the empty string.
std::string describeVersion(BuildKind kind, const std::string& version, int buildNumber);

// describeVersion(getBuildKind(), getVersion(), getBuildNumber()).
std::string describeVersion();

} // namespace tk::qel::core
