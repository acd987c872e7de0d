/*
 * Labels a gesture by name and key: name Rain with key 60 gives gesture "Rain" (C4).
 */
#include "core/model/GestureDescription.h"

#include "core/model/Gesture.h"
#include "core/model/KeyName.h"

namespace tk::qel::core {

std::string describeGesture(const Gesture& gesture) {
    return "gesture \"" + gesture.getNameValue().get() + "\" (" +
           makeKeyName(gesture.getKeyValue().get()) + ")";
}

} // namespace tk::qel::core
