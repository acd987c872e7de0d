#pragma once

#include "dsp/IFactory.h"

namespace tk::dsp {

// Stateless: one instance may be shared by any number of threads.
class Factory final : public IFactory {
public:
};

} // namespace tk::dsp
