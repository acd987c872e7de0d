/*
 * Checks a name by its text alone, without touching the disk.
 */
#include "core/storage/PlainFileName.h"

namespace tk::qel::core {

bool isPlainFileName(const std::string& name) {
    if (name.empty() || name == "." || name == "..")
        return false;
    // The explicit length 3 keeps the NUL in the searched set; a plain literal would end before
    // it.
    return name.find_first_of(std::string("/\\\0", 3)) == std::string::npos;
}

} // namespace tk::qel::core
