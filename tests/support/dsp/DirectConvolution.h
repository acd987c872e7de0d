#pragma once

#include <cstddef>
#include <vector>

namespace tk::dsp::test {

// y[n] = Σ_k h[k] · x[n − k] for n < x.size(), accumulated in double: the
// O(N·M) reference for the FFT convolvers.
inline std::vector<double> directConvolution(const std::vector<float>& x,
                                             const std::vector<float>& h) {
    std::vector<double> y(x.size(), 0.0);
    for (std::size_t n = 0; n < x.size(); ++n) {
        double sum = 0.0;
        for (std::size_t k = 0; k < h.size() && k <= n; ++k)
            sum += double(h[k]) * double(x[n - k]);
        y[n] = sum;
    }
    return y;
}

} // namespace tk::dsp::test
