#pragma once

#include "core/values/Listeners.h"

namespace tk::qel::test {

// The listener list of a view fake, with the views' registration rules: the
// product's own list (null and a listener already registered are ignored;
// notify() skips one removed during the walk).
template <typename Listener>
using FakeListeners = core::ListenerList<Listener>;

} // namespace tk::qel::test
