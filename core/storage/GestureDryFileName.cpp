/*
 * Gathers a gesture's current values and passes them to the name generator, with the overload
 * without a key delegating to the other so that both read the same fields.
 */
#include "core/storage/GestureDryFileName.h"

#include "core/model/gesture/Gesture.h"
#include "core/storage/IFileNameGenerator.h"

namespace tk::qel::core {

std::string gestureDryFileName(const IFileNameGenerator& fileNames, const Gesture& gesture) {
    return gestureDryFileName(fileNames, gesture, gesture.getKeyValue().get());
}

std::string gestureDryFileName(const IFileNameGenerator& fileNames, const Gesture& gesture,
                               int key) {
    const Segment& segment = gesture.getSegment();
    // Only `key` comes from the caller; the gesture itself is not changed.
    return fileNames.makeDryFileName(
        gesture.getSoundfileValue().get(), key, segment.getTrimStartValue().get(),
        segment.getTrimEndValue().get(), segment.getFadeInValue().get(),
        segment.getFadeOutValue().get());
}

} // namespace tk::qel::core
