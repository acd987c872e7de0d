#pragma once

#include <string>

namespace tk::qel::core {

// The causes for which the importer refuses a sound file that may be a
// perfectly good one: nothing about the file is at fault, so the user is not
// told which files a gesture takes. Each completes "... could not be
// loaded: ". Every other cause the importer or a reader gives is the file's
// own (its type, channels, rate, length or content).
inline constexpr const char* kNoRoomOpenText = "no room is open";
inline constexpr const char* kRoomHeldElsewhereText = "the room is open in another instance";
inline constexpr const char* kGestureStillLoadingText =
    "its gesture is still loading another sound";
inline constexpr const char* kNotCopiedText = "it could not be copied into the room";
inline constexpr const char* kNotReadBackText = "its sound could not be read back";
inline constexpr const char* kNotPutInPlaceText = "its files could not be put in place in the room";

// Whether `cause` is the file's own fault: false for the causes above.
// [any thread]
bool isRefusalOfFile(const std::string& cause);

} // namespace tk::qel::core
