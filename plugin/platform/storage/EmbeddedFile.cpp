/*
 * Turns an original file name into its embedded bytes by a linear scan of the generated BinaryData
 * tables.
 */
#include "plugin/platform/storage/EmbeddedFile.h"

#include <cstring>

#include <BinaryData.h>

namespace tk::qel {

EmbeddedFile findEmbeddedFile(const char* fileName) {
    if (fileName == nullptr)
        return {};
    for (int i = 0; i < BinaryData::namedResourceListSize; ++i) {
        const char* original = BinaryData::originalFilenames[i];
        if (original == nullptr || std::strcmp(original, fileName) != 0)
            continue;
        int size = 0;
        // The two tables run in parallel, so the index matched by file name also yields the
        // resource name this lookup needs.
        const char* data = BinaryData::getNamedResource(BinaryData::namedResourceList[i], size);
        if (data == nullptr || size <= 0)
            return {};
        return {data, static_cast<std::size_t>(size)};
    }
    return {};
}

} // namespace tk::qel
