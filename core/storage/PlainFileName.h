#pragma once

#include <string>

namespace tk::qel::core {

// True when `name` is one plain path component: not empty, not "." or "..",
// and free of '/', '\\' and NUL. Stored file names read from outside (a
// room's samples and gestures' soundfiles in room.json, menu choices) are
// accepted only in this form, so they can never point outside their folder.
bool isPlainFileName(const std::string& name);

} // namespace tk::qel::core
