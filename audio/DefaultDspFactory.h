#pragma once

#include "dsp/base/IFactory.h"

namespace tk::qel::audio {

// The process-wide DSP factory: built on the first call (thread-safe) and
// never destroyed before exit. The factory is stateless, so every thread may
// use it.
const dsp::IFactory& defaultDspFactory();

} // namespace tk::qel::audio
