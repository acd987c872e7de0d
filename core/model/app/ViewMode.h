#pragma once

#include <cstdint>

namespace tk::qel::core {

// The body view of the editor. The values are fixed: presenters compare and
// pass them as numbers.
enum class ViewMode : std::int32_t {
    Edit = 0,    // gesture list, gesture editor and inspector; status line "Edit"
    Observe = 1, // the 3D observe view; status line "Observe"
};

} // namespace tk::qel::core
