/*
 * Checks which names count as one path component: separators of either style, the two dot folders,
 * the empty name and embedded NULs are refused.
 */
#include "core/storage/PlainFileName.h"

#include <gtest/gtest.h>

namespace tk::qel::core {
namespace {

TEST(PlainFileNameTest, OnlyOnePlainPathComponentIsAccepted) {
    // The length 10 keeps what follows the NUL; without it the name would be a plain "x.wav".
    const std::pair<std::string, bool> cases[] = {
        {"0f1e2d3c-4b5a-4978-a695-a4b3c2d1e0f9.wav", true},
        {"bee.wav", true},
        {"...", true},
        {".hidden", true},
        {"name with spaces ä.aif", true},
        {"", false},
        {".", false},
        {"..", false},
        {"../x.wav", false},
        {"dir/x.wav", false},
        {"/etc/passwd", false},
        {"dir\\x.wav", false},
        {std::string("x.wav\0.txt", 10), false},
        {std::string(1, '\0'), false},
    };
    for (const auto& [name, accepted] : cases)
        EXPECT_EQ(isPlainFileName(name), accepted) << name;
}

} // namespace
} // namespace tk::qel::core
