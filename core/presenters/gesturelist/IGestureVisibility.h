#pragma once

#include <vector>

namespace tk::qel::core {

// Which gesture cards the list shows (the filter result). [message thread]
class IGestureVisibility {
public:
    virtual ~IGestureVisibility() = default;
    // Shows only the cards whose row indices are listed.
    virtual void setVisibleGestures(const std::vector<int>& rows) = 0;
};

} // namespace tk::qel::core
