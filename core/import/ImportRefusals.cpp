/*
 * Matches the cause by its whole text, so a reworded, extended or even empty cause counts as the
 * file's.
 */
#include "core/import/ImportRefusals.h"

namespace tk::qel::core {

bool isRefusalOfFile(const std::string& cause) {
    for (const char* notTheFile :
         {kNoRoomOpenText, kRoomHeldElsewhereText, kGestureStillLoadingText, kNotCopiedText,
          kNotReadBackText, kNotPutInPlaceText})
        if (cause == notTheFile)
            return false;
    return true;
}

} // namespace tk::qel::core
