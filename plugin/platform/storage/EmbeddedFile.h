#pragma once

#include <cstddef>

namespace tk::qel {

// One file embedded in the program, found by its own file name.
struct EmbeddedFile {
    const char* data = nullptr;
    std::size_t size = 0;
};

// The embedded file whose original name is exactly `fileName` (case
// matters); an empty result when there is none or it is empty.
EmbeddedFile findEmbeddedFile(const char* fileName);

} // namespace tk::qel
