#pragma once

#include <cstddef>
#include <vector>

#include "dsp/filters/IDiffuseFieldEqualizer.h"

namespace tk::dsp {

class IFactory;
class IHrtfDatabase;

// Kernel of N taps: the database's diffuse-field magnitude at N / 2 + 1 bins,
// made linear-phase (delayed by N / 2 through alternating signs), taken back
// to the time domain, Hann-windowed and scaled to unit energy. It imposes the
// magnitude itself, not its inverse. When the database answers with another
// number of values, or N is 0, the kernel stays empty.
//
// process() is a direct convolution (L * N fused multiply-adds, accumulated in
// float in tap order) centred on the kernel's middle:
//   y[i] = sum_k h[k] x[i + N/2 - k], terms outside the signal omitted.
// It allocates one output buffer per call and may run on any thread; the
// object is immutable after construction.
class DiffuseFieldEqualizer final : public IDiffuseFieldEqualizer {
public:
    DiffuseFieldEqualizer(const IHrtfDatabase& database, std::size_t taps, const IFactory& factory);

    void process(std::vector<float>& signal) const override;

private:
    std::vector<float> kernel_;
};

} // namespace tk::dsp
