/*
 * Builds the text from the gesture's current name and key; a later rename does not alter it.
 */
#include "core/model/gesture/GestureDescription.h"

#include "core/model/app/KeyName.h"
#include "core/model/gesture/Gesture.h"

namespace tk::qel::core {

std::string describeGesture(const Gesture& gesture) {
    return "gesture \"" + gesture.getNameValue().get() + "\" (" +
           makeKeyName(gesture.getKeyValue().get()) + ")";
}

} // namespace tk::qel::core
