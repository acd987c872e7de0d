/*
 * Offers the substring search as a final class whose results are positions in the list passed in.
 */
#pragma once

#include "core/model/app/ISubStringFilter.h"

namespace tk::qel::core {

// Stateless; any thread.
class SubStringFilter final : public ISubStringFilter {
public:
    std::vector<int> filter(const std::vector<std::string>& names,
                            const std::string& query) const override;
};

} // namespace tk::qel::core
