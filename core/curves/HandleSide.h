#pragma once

namespace tk::qel::core {

// Which curve handle of a trajectory node: In shapes the span from the
// previous node, Out the span towards the next one.
enum class HandleSide {
    In = 0,
    Out = 1,
};

} // namespace tk::qel::core
