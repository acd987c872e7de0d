#pragma once

#include <memory>

namespace tk::dsp {

// The one abstract factory of the DSP library. Every operation is const and
// returns a uniquely owned product; composites take this factory and build
// their parts through it. The operations keep a fixed slot order.
class IFactory {
public:
    virtual ~IFactory() = default;
};

} // namespace tk::dsp
