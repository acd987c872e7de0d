#pragma once

#include <cstdint>
#include <cstdlib>
#include <string>

namespace tk::qel::test {

// The seed of a randomised test: QEL_TEST_SEED from the environment when set
// (to replay a failure), else the test's own fixed default. Tests print the
// seed and the failing sequence.
inline std::uint32_t testSeed(std::uint32_t fallback) {
    const char* text = std::getenv("QEL_TEST_SEED");
    if (text == nullptr || *text == '\0')
        return fallback;
    return static_cast<std::uint32_t>(std::stoul(text));
}

} // namespace tk::qel::test
