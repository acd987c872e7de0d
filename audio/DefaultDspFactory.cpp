/*
 * Hands out one shared DSP factory held in a function-local static.
 */
#include "audio/DefaultDspFactory.h"

#include "dsp/base/Factory.h"

namespace tk::qel::audio {

const dsp::IFactory& defaultDspFactory() {
    static const dsp::Factory factory;
    return factory;
}

} // namespace tk::qel::audio
