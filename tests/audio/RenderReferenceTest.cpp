// The offline render of a fixed gesture stays within -100 dB of the stored
// reference (relative RMS error), so that faster arithmetic in the binaural
// source, the reflections and the delay lines cannot drift the sound. The
// reference holds every kStride-th sample of the interleaved render and the
// energy of the whole render; RenderReference.h is written by this test when
// QEL_WRITE_RENDER_REFERENCE names a file (run it on the code whose output is
// the reference).
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "audio/BinauralRenderer.h"
#include "audio/DefaultDspFactory.h"
#include "audio/RenderReference.h"
#include "core/curves/SphericalPosition.h"
#include "core/model/gesture/RenderOptionsData.h"
#include "core/model/sound/AudioClip.h"
#include "core/rendering/IRenderObserver.h"
#include "support/dsp/Signals.h"

namespace tk::qel::audio {
namespace {

constexpr std::size_t kBlock = 256;
constexpr double kRate = 48000.0;
constexpr std::size_t kStride = 43;
constexpr double kLimit = 1e-5; // -100 dB

class PassingObserver final : public core::IRenderObserver {
public:
    bool blockRendered(std::size_t, std::size_t) override { return true; }
};

// 1.5 s of noise on a rising spiral that comes in from 4 m to 1 m and goes
// out again (Doppler), in a 6 x 3 x 8 m room with reflections of orders 1-4.
std::vector<float> renderGesture() {
    const std::size_t frames = static_cast<std::size_t>(1.5 * kRate);
    const core::AudioClip clip({dsp::test::seededNoise(frames, 29, 0.5f)}, kRate);
    std::vector<core::SphericalPosition> track;
    const std::size_t blocks = frames / kBlock;
    for (std::size_t b = 0; b < blocks; ++b) {
        const double t = static_cast<double>(b) / static_cast<double>(blocks);
        track.push_back({static_cast<float>(std::fmod(500.0 * t, 360.0)),
                         static_cast<float>(-40.0 + 120.0 * t),
                         static_cast<float>(1.0 + 3.0 * std::fabs(2.0 * t - 1.0))});
    }
    track.insert(track.end(), 68, track.back());
    core::RenderOptionsData o;
    o.direct = true;
    o.firstOrderReflections = o.secondOrderReflections = true;
    o.thirdOrderReflections = o.fourthOrderReflections = true;
    o.doppler = 100.0f;
    BinauralRenderer renderer(defaultDspFactory());
    PassingObserver observer;
    const auto result = renderer.render(clip, track, 6.0f, 3.0f, 8.0f, 0.3f, o, observer);
    std::vector<float> interleaved;
    if (!result)
        return interleaved;
    for (std::size_t i = 0; i < result->getChannel(0).size(); ++i)
        for (std::size_t c = 0; c < 2; ++c)
            interleaved.push_back(result->getChannel(c)[i]);
    return interleaved;
}

void writeReference(const char* path, const std::vector<float>& render, double energy) {
    std::FILE* f = std::fopen(path, "w");
    ASSERT_NE(f, nullptr) << path;
    std::fprintf(f,
                 "#pragma once\n\n// Written by RenderReferenceTest (QEL_WRITE_RENDER_REFERENCE).\n"
                 "namespace tk::qel::audio::reference {\n");
    std::fprintf(f, "constexpr unsigned long kRenderSamples = %zuul;\n", render.size());
    std::fprintf(f, "constexpr double kRenderEnergy = %a;\n", energy);
    std::fprintf(f, "constexpr float kRenderEveryStride[] = {\n");
    for (std::size_t i = 0; i < render.size(); i += kStride)
        std::fprintf(f, "    %af,\n", static_cast<double>(render[i]));
    std::fprintf(f, "};\n} // namespace tk::qel::audio::reference\n");
    std::fclose(f);
}

TEST(RenderReference, TheRenderOfAFixedGestureStaysWithinMinus100dBOfTheReference) {
    const std::vector<float> render = renderGesture();
    ASSERT_FALSE(render.empty());
    double energy = 0.0;
    for (float x : render)
        energy += double(x) * double(x);
    if (const char* path = std::getenv("QEL_WRITE_RENDER_REFERENCE"))
        writeReference(path, render, energy);

    namespace ref = reference;
    ASSERT_EQ(render.size(), ref::kRenderSamples);
    double error = 0.0, power = 0.0;
    std::size_t k = 0;
    for (std::size_t i = 0; i < render.size(); i += kStride, ++k) {
        const double want = ref::kRenderEveryStride[k];
        error += (render[i] - want) * (render[i] - want);
        power += want * want;
    }
    ASSERT_EQ(k, std::size(ref::kRenderEveryStride));
    ASSERT_GT(power, 0.0);
    EXPECT_LE(std::sqrt(error / power), kLimit);
    // An error of relative RMS e moves the energy by at most about 2e.
    EXPECT_LE(std::fabs(energy - ref::kRenderEnergy) / ref::kRenderEnergy, 2.0 * kLimit);
}

} // namespace
} // namespace tk::qel::audio
