#pragma once

#include <string>

namespace tk::qel::core {

class ISamplePool;

// The name of the file a room sample was imported from (with its extension),
// as the inspector and the trim overlay show it: the `name` of the pool's
// sample stored as `storedFileName`, or the empty text when the pool has none
// (an empty stored name included).
std::string importedSampleName(const ISamplePool& pool, const std::string& storedFileName);

} // namespace tk::qel::core
