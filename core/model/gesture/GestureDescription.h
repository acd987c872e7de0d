#pragma once

#include <string>

namespace tk::qel::core {

class Gesture;

// A gesture as messages name it to the user: `gesture "Name" (C3)`, its name
// and the key that plays it.
std::string describeGesture(const Gesture& gesture);

} // namespace tk::qel::core
