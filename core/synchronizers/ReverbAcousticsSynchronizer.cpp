/*
 * Wires four float values to four setters of one target through the group base class, with asIs in
 * place of a conversion.
 */
#include "core/synchronizers/ReverbAcousticsSynchronizer.h"

namespace tk::qel::core {

// Values and setters are listed in the same order; all share one type, so a swapped pair would
// still compile.
ReverbAcousticsSynchronizer::ReverbAcousticsSynchronizer(IValue<float>& absorption,
                                                         IValue<float>& hfDamping,
                                                         IValue<float>& scattering,
                                                         IValue<float>& rt60,
                                                         IReverbAcoustics& target)
    : ValueGroupSynchronizer({&absorption, &hfDamping, &scattering, &rt60}, target,
                             {&IReverbAcoustics::setAbsorption, &IReverbAcoustics::setHFDamping,
                              &IReverbAcoustics::setScattering, &IReverbAcoustics::setRT60},
                             asIs) {}

} // namespace tk::qel::core
