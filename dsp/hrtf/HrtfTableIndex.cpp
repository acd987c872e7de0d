#include "dsp/hrtf/HrtfTableIndex.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <utility>

#include "dsp/base/Angles.h"
#include "dsp/base/Factory.h"
#include "dsp/base/IFactory.h"
#include "dsp/convolution/RealFft.h"
#include "dsp/hrtf/HrtfDatasetSizeMismatchException.h"
#include "resources/HrtfTables.h"

namespace tk::dsp {
namespace {

constexpr std::size_t kResponseBytes =
    HrtfTableIndex::kDirections * HrtfTableIndex::kTaps * 2 * sizeof(float); // 18,026,496

bool isMinimumPhase(HrtfPhase phase) {
    return phase == HrtfPhase::MinimumPhase;
}

// Reads one value of every page of the table, so that the pages the program
// file maps are in memory before the first lookup needs them: otherwise the
// first render of a process takes a page fault wherever a lookup first meets
// a page, on the render or audio thread.
void touchPages(const float* first, std::size_t count) {
    constexpr std::size_t kPageFloats = 4096 / sizeof(float);
    float sum = 0.0f;
    for (std::size_t i = 0; i < count; i += kPageFloats)
        sum += first[i];
    if (count > 0)
        sum += first[count - 1];
    // Keeps the reads from being optimised away.
    asm volatile("" : : "r"(sum));
}

std::shared_ptr<const HrtfTableIndex> embeddedIndex(HrtfPhase phase, const float* table,
                                                    std::uint32_t sizeWord) {
    return std::make_shared<const HrtfTableIndex>(phase, table, sizeWord, Factory());
}

} // namespace

HrtfTableIndex::HrtfTableIndex(HrtfPhase phase, const float* table, std::uint32_t sizeWord,
                               const IFactory& factory) {
    const bool minimumPhase = isMinimumPhase(phase);
    const std::size_t headerFloats = (minimumPhase ? 3 : 2) * kDirections;
    const std::size_t expectedBytes = 4 * headerFloats + kResponseBytes;
    if (expectedBytes != sizeWord)
        throw HrtfDatasetSizeMismatchException(expectedBytes, sizeWord);

    header_.assign(table, table + headerFloats);
    delays_ = minimumPhase ? header_.data() + 2 * kDirections : nullptr;
    leftResponses_ = table + headerFloats;
    rightResponses_ = leftResponses_ + kDirections * kTaps;
    touchPages(leftResponses_, 2 * kDirections * kTaps);

    // Unit vectors in the data's convention: x to the front, y to the left, z up.
    std::vector<std::array<float, 3>> points(kDirections);
    for (std::size_t i = 0; i < kDirections; ++i) {
        const float a = degreesToRadians(azimuths()[i]);
        const float e = degreesToRadians(elevations()[i]);
        points[i] = {std::cos(e) * std::cos(a), std::cos(e) * std::sin(a), std::sin(e)};
    }
    triangulation_ = factory.createSphericalTriangulation(points);
}

HrtfTableIndex::~HrtfTableIndex() = default;

std::shared_ptr<const HrtfTableIndex> HrtfTableIndex::embedded(HrtfPhase phase) {
    // Function-local statics: built once, by whichever thread comes first,
    // while the others wait.
    if (isMinimumPhase(phase)) {
        static const std::shared_ptr<const HrtfTableIndex> minimumPhase = embeddedIndex(
            HrtfPhase::MinimumPhase, g_sadie_48k_minphase_data, g_sadie_48k_minphase_size);
        return minimumPhase;
    }
    static const std::shared_ptr<const HrtfTableIndex> measured =
        embeddedIndex(HrtfPhase::Measured, g_sadie_48k_data, g_sadie_48k_size);
    return measured;
}

const std::vector<float>& HrtfTableIndex::diffuseFieldMagnitude() const {
    std::call_once(magnitudeOnce_, [this] {
        constexpr std::size_t fftSize = kTaps; // a power of two already
        RealFft fft(fftSize);
        std::vector<float> frame(fftSize, 0.0f);
        std::vector<float> re(kMagnitudeBins);
        std::vector<float> im(kMagnitudeBins);
        std::vector<double> power(kMagnitudeBins, 0.0);
        for (std::size_t d = 0; d < kDirections; ++d) {
            for (const float* responses : {leftResponses_, rightResponses_}) {
                const float* source = responses + d * kTaps;
                std::copy(source, source + kTaps, frame.data());
                fft.fft(frame.data(), re.data(), im.data());
                for (std::size_t k = 0; k < kMagnitudeBins; ++k) {
                    const double r = re[k];
                    const double i = im[k];
                    power[k] += r * r + i * i;
                }
            }
        }

        std::vector<float> magnitude(kMagnitudeBins);
        for (std::size_t k = 0; k < kMagnitudeBins; ++k)
            magnitude[k] =
                static_cast<float>(std::sqrt(power[k] / static_cast<double>(2 * kDirections)));

        double sumOfSquares = 0.0;
        for (float m : magnitude)
            sumOfSquares += static_cast<double>(m) * static_cast<double>(m);
        const double meanSquare = sumOfSquares / static_cast<double>(kMagnitudeBins);
        if (meanSquare > 0.0) {
            const double rms = std::sqrt(meanSquare);
            for (float& m : magnitude)
                m = static_cast<float>(static_cast<double>(m) / rms);
        }
        magnitude_ = std::move(magnitude);
    });
    return magnitude_;
}

} // namespace tk::dsp
