#pragma once

#include <chrono>

namespace tk::qel::test {

// How long a test waits for background work (a reverb tail's response, a
// worker's job) before it counts as hung. Generous on purpose: sanitizer
// builds on a loaded two-core machine run generation many times slower, and a
// wait that passes early costs nothing.
inline constexpr std::chrono::seconds kBackgroundPatience{300};

// How long a test driving a window waits for what a user would see (the
// window on screen, a click's effect) before it counts as a fault. Only a
// fault reaches it, also beside a busy loop on every core.
inline constexpr std::chrono::seconds kScreenPatience{120};

} // namespace tk::qel::test
