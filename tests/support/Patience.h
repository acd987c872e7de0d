#pragma once

#include <chrono>

namespace tk::qel::test {

// How long a test waits for background work (a reverb tail's response, a
// worker's job) before it counts as hung. Generous on purpose: sanitizer
// builds on a loaded two-core machine run generation many times slower, and a
// wait that passes early costs nothing.
inline constexpr std::chrono::seconds kBackgroundPatience{300};

} // namespace tk::qel::test
