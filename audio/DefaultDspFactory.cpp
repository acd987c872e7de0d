#include "audio/DefaultDspFactory.h"

#include "dsp/Factory.h"

namespace tk::qel::audio {

const dsp::IFactory& defaultDspFactory()
{
    static const dsp::Factory factory;
    return factory;
}

} // namespace tk::qel::audio
