#pragma once

#include <string>
#include <vector>

namespace tk::qel::core {

// The gesture list's search: which names contain the typed text.
class ISubStringFilter {
public:
    virtual ~ISubStringFilter() = default;
    // The indices, ascending, of the names that contain the query. The query
    // is trimmed of white space; query and names are compared lower-cased
    // byte by byte (ASCII letters only; other bytes as they are). An empty or
    // blank query matches every name.
    virtual std::vector<int> filter(const std::vector<std::string>& names,
                                    const std::string& query) const = 0;
};

} // namespace tk::qel::core
