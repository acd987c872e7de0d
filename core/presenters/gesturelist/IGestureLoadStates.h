#pragma once

#include <optional>
#include <vector>

namespace tk::qel::core {

// The loading badges of the gesture list. [message thread]
class IGestureLoadStates {
public:
    virtual ~IGestureLoadStates() = default;
    // One entry per row, in row order: how far the row's sound has been
    // read (0 to 1), or none when it is not loading.
    virtual void setLoadStates(const std::vector<std::optional<float>>& states) = 0;
};

} // namespace tk::qel::core
