/*
 * Checks the version line, first for given kinds, versions and numbers from a table, then for the
 * running build through its own getters.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/values/Version.h"

namespace tk::qel::core {
namespace {

struct VersionCase {
    BuildKind kind;
    const char* version;
    int buildNumber;
    const char* expected;
};

TEST(Version, TheLineDependsOnTheBuildKind) {
    // Among these cases only Release shows the given version and number. The casts 3 and -1 stand
    // for kinds without a line of their own, which give an empty text.
    const std::vector<VersionCase> cases = {
        {BuildKind::Release, "1.0.3", 3165, "QEL 1.0.3 (3165)"},
        {BuildKind::Release, "0.1.0", 7, "QEL 0.1.0 (7)"},
        {BuildKind::Unnumbered, "0.1.0", 7, "QEL 9.9.9"},
        {BuildKind::Local, "1.0.3", 3165, "local build"},
        {static_cast<BuildKind>(3), "1.0.3", 3165, ""},
        {static_cast<BuildKind>(-1), "1.0.3", 3165, ""},
    };
    for (const VersionCase& c : cases) {
        SCOPED_TRACE(c.expected);
        EXPECT_EQ(describeVersion(c.kind, c.version, c.buildNumber), c.expected);
    }
}

// Three dot-separated runs of decimal digits, as "1.0.3".
bool isDottedTriple(const std::string& text) {
    int parts = 1;
    // True once the current part has a digit. This refuses "1..3" at the second dot and "1.0." at
    // the final check.
    bool digitBefore = false;
    for (const char c : text) {
        if (c >= '0' && c <= '9') {
            digitBefore = true;
        } else if (c == '.' && digitBefore) {
            ++parts;
            digitBefore = false;
        } else {
            return false;
        }
    }
    return parts == 3 && digitBefore;
}

TEST(Version, TheBuildsOwnLineUsesItsOwnKindVersionAndNumber) {
    EXPECT_TRUE(isDottedTriple(getVersion())) << getVersion();
    EXPECT_GE(getBuildNumber(), 0);
    // The build's own values vary, so the line is compared with one composed from the getters
    // instead of a fixed text.
    EXPECT_EQ(describeVersion(), describeVersion(getBuildKind(), getVersion(), getBuildNumber()));
    EXPECT_NE(describeVersion(), "");
}

} // namespace
} // namespace tk::qel::core
