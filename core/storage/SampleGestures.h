#pragma once

#include <vector>

#include "core/storage/SampleGesture.h"

namespace tk::qel::core {

// The five sample gestures, in order: "Bee" (key 60), "Helicopter" (61),
// "Bouncing Ball" (62), "Wind Chimes" (63), "Ocean Waves" (64). Built fresh
// on every call.
std::vector<SampleGesture> makeSampleGestures();

} // namespace tk::qel::core
