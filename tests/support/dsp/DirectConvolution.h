#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <vector>

#include "support/dsp/Signals.h"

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

// The full convolution (2T - 1 samples) of a block x of T samples in which
// sample i meets the response (1 - w_i) previous + w_i current, w_i = i / (T - 1),
// accumulated in double: the reference for the smooth convolutions.
inline std::vector<double> directSmoothConvolution(const std::vector<float>& x,
                                                   const std::vector<float>& previous,
                                                   const std::vector<float>& current) {
    const std::size_t t = x.size();
    std::vector<double> y(2 * t - 1, 0.0);
    for (std::size_t i = 0; i < t; ++i) {
        const double w = double(i) / double(t - 1);
        for (std::size_t k = 0; k < t; ++k)
            y[i + k] += double(x[i]) * ((1.0 - w) * double(previous[k]) + w * double(current[k]));
    }
    return y;
}

// A noise response scaled so that a convolution with unit noise stays near
// unit level for every length.
inline std::vector<float> scaledNoiseResponse(std::size_t length, unsigned seed) {
    return seededNoise(length, seed, 1.0f / std::sqrt(float(std::max<std::size_t>(length, 1))));
}

// Every sample of a float convolution within `tolerance` of the reference.
inline void expectMatchesDirect(const std::vector<float>& got, const std::vector<double>& want,
                                double tolerance = 2e-5) {
    ASSERT_EQ(got.size(), want.size());
    for (std::size_t i = 0; i < got.size(); ++i)
        ASSERT_NEAR(got[i], want[i], tolerance) << "sample " << i;
}

// Runs x through a convolver in calls whose lengths `next` chooses (cut at
// the end of x).
template <typename Convolver, typename NextLength>
std::vector<float> convolveInCalls(Convolver& convolver, const std::vector<float>& x,
                                   NextLength next) {
    std::vector<float> y(x.size());
    for (std::size_t i = 0; i < x.size();) {
        const std::size_t n = std::min(next(), x.size() - i);
        convolver.process(x.data() + i, y.data() + i, n);
        i += n;
    }
    return y;
}

// An empty response, and one of samples all below 1e-6, give silence.
template <typename Convolver>
void expectSilenceFromNegligibleResponses() {
    const std::vector<std::vector<float>> responses{{}, {5e-7f, -5e-7f, 0.0f}};
    for (const auto& h : responses) {
        Convolver convolver;
        ASSERT_TRUE(convolver.init(8, h.data(), h.size()));
        const auto x = seededNoise(24, 4);
        std::vector<float> y(x.size(), 1.0f);
        convolver.process(x.data(), y.data(), y.size());
        EXPECT_EQ(y, std::vector<float>(y.size(), 0.0f));
    }
}

} // namespace tk::dsp::test
