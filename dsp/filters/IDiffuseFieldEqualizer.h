#pragma once

#include <vector>

namespace tk::dsp {

// A linear-phase FIR that imposes the diffuse-field magnitude of the
// head-related response set on a signal.
class IDiffuseFieldEqualizer {
public:
    virtual ~IDiffuseFieldEqualizer() = default;

    // Replaces signal by its filtered version of the same length (centred, no
    // delay). An empty signal, or an equaliser without a kernel, leaves it as
    // it is.
    virtual void process(std::vector<float>& signal) const = 0;
};

} // namespace tk::dsp
