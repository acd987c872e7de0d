/*
 * Looks the stored name up in the pool and returns a copy, which stays valid after the sample's
 * removal.
 */
#include "core/import/ImportedSampleName.h"

#include "core/model/sound/ISamplePool.h"
#include "core/model/sound/Sample.h"

namespace tk::qel::core {

std::string importedSampleName(const ISamplePool& pool, const std::string& storedFileName) {
    const Sample* sample = pool.findSample(storedFileName);
    return sample != nullptr ? sample->name : std::string();
}

} // namespace tk::qel::core
