#pragma once

#include <string>

#include "core/platform/WriteFault.h"

namespace tk::qel::core {

// Why `file` (a name as the user knows it: "room.json", "the render file")
// could not be written, as a clause for a sentence such as "Room "Hall" was
// not saved: <clause>." Says the cause the system gave, never a guess among
// several.
std::string describeWriteFault(WriteFault fault, const std::string& file);

} // namespace tk::qel::core
