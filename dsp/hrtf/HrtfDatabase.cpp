#include "dsp/hrtf/HrtfDatabase.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <thread>
#include <unordered_map>

#include "dsp/base/Angles.h"
#include "dsp/base/DspConstants.h"
#include "dsp/base/IFactory.h"
#include "dsp/base/UnsupportedSampleRateException.h"
#include "dsp/convolution/RealFft.h"
#include "dsp/hrtf/HrtfDatasetSizeMismatchException.h"
#include "resources/HrtfTables.h"

namespace tk::dsp {
namespace {
constexpr std::size_t kDirections = 8802;
constexpr std::size_t kTaps = 256;
constexpr std::size_t kResponseBytes = kDirections * kTaps * 2 * sizeof(float); // 18,026,496

bool isMinimumPhase(HrtfPhase phase) {
    return phase == HrtfPhase::MinimumPhase;
}

std::uint64_t nextIdentity() {
    static std::atomic<std::uint64_t> counter{0};
    return counter.fetch_add(1, std::memory_order_relaxed);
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
} // namespace

HrtfDatabase::HrtfDatabase(double sampleRate, HrtfPhase phase, const IFactory& factory)
    : HrtfDatabase(sampleRate, phase, factory,
                   isMinimumPhase(phase) ? g_sadie_48k_minphase_data : g_sadie_48k_data,
                   isMinimumPhase(phase) ? g_sadie_48k_minphase_size : g_sadie_48k_size) {}

HrtfDatabase::HrtfDatabase(double sampleRate, HrtfPhase phase, const IFactory& factory,
                           const float* table, std::uint32_t sizeWord)
    : identity_(nextIdentity()) {
    if (sampleRate != kSampleRate)
        throw UnsupportedSampleRateException(sampleRate);

    const bool minimumPhase = isMinimumPhase(phase);
    const std::size_t headerFloats = (minimumPhase ? 3 : 2) * kDirections;
    const std::size_t expectedBytes = 4 * headerFloats + kResponseBytes;
    if (expectedBytes != sizeWord)
        throw HrtfDatasetSizeMismatchException(expectedBytes, sizeWord);

    header_.assign(table, table + headerFloats);
    azimuths_ = header_.data();
    elevations_ = azimuths_ + kDirections;
    delays_ = minimumPhase ? azimuths_ + 2 * kDirections : nullptr;
    leftResponses_ = table + headerFloats;
    rightResponses_ = leftResponses_ + kDirections * kTaps;
    directionCount_ = kDirections;
    responseLength_ = kTaps;
    touchPages(leftResponses_, 2 * kDirections * kTaps);

    // Unit vectors in the data's convention: x to the front, y to the left, z up.
    std::vector<std::array<float, 3>> points(directionCount_);
    for (std::size_t i = 0; i < directionCount_; ++i) {
        const float a = degreesToRadians(azimuths_[i]);
        const float e = degreesToRadians(elevations_[i]);
        points[i] = {std::cos(e) * std::cos(a), std::cos(e) * std::sin(a), std::sin(e)};
    }
    triangulation_ = factory.createSphericalTriangulation(points);

    const std::size_t slotCount = concurrencySlotCount();
    slots_.reserve(slotCount);
    for (std::size_t s = 0; s < slotCount; ++s) {
        LookupSlot slot;
        slot.leftMixer = factory.createTriangleInterpolationProcessor(responseLength_);
        slot.rightMixer = factory.createTriangleInterpolationProcessor(responseLength_);
        slots_.push_back(std::move(slot));
    }
}

HrtfDatabase::~HrtfDatabase() = default;

std::size_t HrtfDatabase::concurrencySlotCount() {
    return concurrencySlotCount(std::thread::hardware_concurrency());
}

std::size_t HrtfDatabase::concurrencySlotCount(unsigned hardwareThreads) {
    return std::max<std::size_t>(1, hardwareThreads);
}

HrtfDatabase::LookupSlot& HrtfDatabase::slotForCurrentThread() const {
    // Per thread: database identity -> the ordinal this thread drew from it.
    thread_local std::unordered_map<std::uint64_t, std::size_t> assignedOrdinal;
    auto it = assignedOrdinal.find(identity_);
    if (it == assignedOrdinal.end())
        it =
            assignedOrdinal.emplace(identity_, nextOrdinal_.fetch_add(1, std::memory_order_relaxed))
                .first;
    return slots_[it->second % slots_.size()];
}

void HrtfDatabase::copyImpulseResponse(const float* responses, std::size_t direction,
                                       float* destination) const {
    const float* source = responses + direction * responseLength_;
    std::copy(source, source + responseLength_, destination);
}

void HrtfDatabase::loadInterpolationInput(LookupSlot& slot, const float* responses,
                                          const ISphericalTriangulation::Triangle& triangle) const {
    // The mixer reads the corner responses where they lie in the table (a
    // mixer only reads its input); nothing is copied.
    for (std::size_t c = 0; c < 3; ++c)
        slot.corners[c] = responses + triangle.indices[c] * responseLength_;
}

BufferView HrtfDatabase::interpolationInputView(LookupSlot& slot) const {
    BufferView view;
    for (std::size_t c = 0; c < 3; ++c)
        view.channels[c] = const_cast<float*>(slot.corners[c]);
    view.numChannels = 3;
    view.numFrames = responseLength_;
    return view;
}

namespace {

// The unit vector of a direction. Callers count azimuth clockwise seen from
// above, the data counter-clockwise.
std::array<float, 3> unitVector(float azimuthDegrees, float elevationDegrees) {
    const float a = degreesToRadians(-azimuthDegrees);
    const float e = degreesToRadians(elevationDegrees);
    return {std::cos(e) * std::cos(a), std::cos(e) * std::sin(a), std::sin(e)};
}

} // namespace

Hrir HrtfDatabase::lookup(float azimuthDegrees, float elevationDegrees) const {
    return mix(triangulation_->locate(unitVector(azimuthDegrees, elevationDegrees)));
}

Hrir HrtfDatabase::lookupNear(float azimuthDegrees, float elevationDegrees,
                              std::size_t& lastTriangle) const {
    return mix(
        triangulation_->locateNear(unitVector(azimuthDegrees, elevationDegrees), lastTriangle));
}

Hrir HrtfDatabase::mix(const ISphericalTriangulation::Triangle& triangle) const {
    const auto& w = triangle.weights;

    LookupSlot& slot = slotForCurrentThread();
    // The right ear's corners are fetched while the left ear's are mixed (a
    // hint to the cache; the table is far larger than it).
    for (std::size_t c = 0; c < 3; ++c) {
        const float* corner = rightResponses_ + triangle.indices[c] * responseLength_;
        for (std::size_t k = 0; k < responseLength_; k += 64 / sizeof(float))
            __builtin_prefetch(corner + k);
    }
    loadInterpolationInput(slot, leftResponses_, triangle);
    slot.leftMixer->setWeights(w[0], w[1], w[2]);
    const BufferView left = slot.leftMixer->process(interpolationInputView(slot));
    loadInterpolationInput(slot, rightResponses_, triangle);
    slot.rightMixer->setWeights(w[0], w[1], w[2]);
    const BufferView right = slot.rightMixer->process(interpolationInputView(slot));

    float delay = 0.0f;
    if (delays_ != nullptr) {
        const auto& i = triangle.indices;
        delay = std::fma(w[2], delays_[i[2]], std::fma(w[0], delays_[i[0]], w[1] * delays_[i[1]]));
    }
    return Hrir{left.channels[0], right.channels[0], responseLength_, delay};
}

std::vector<float> HrtfDatabase::diffuseFieldMagnitude(std::size_t count) const {
    if (count == 0 || directionCount_ == 0 || responseLength_ == 0)
        return {};

    std::size_t fftSize = 1;
    while (fftSize < responseLength_)
        fftSize *= 2;
    const std::size_t bins = fftSize / 2 + 1;

    RealFft fft(fftSize);
    std::vector<float> frame(fftSize, 0.0f);
    std::vector<float> re(bins);
    std::vector<float> im(bins);
    std::vector<double> power(bins, 0.0);
    for (std::size_t d = 0; d < directionCount_; ++d) {
        for (const float* responses : {leftResponses_, rightResponses_}) {
            copyImpulseResponse(responses, d, frame.data());
            fft.fft(frame.data(), re.data(), im.data());
            for (std::size_t k = 0; k < bins; ++k) {
                const double r = re[k];
                const double i = im[k];
                power[k] += r * r + i * i;
            }
        }
    }

    std::vector<float> magnitude(bins);
    for (std::size_t k = 0; k < bins; ++k)
        magnitude[k] =
            static_cast<float>(std::sqrt(power[k] / static_cast<double>(2 * directionCount_)));

    double sumOfSquares = 0.0;
    for (float m : magnitude)
        sumOfSquares += static_cast<double>(m) * static_cast<double>(m);
    const double meanSquare = sumOfSquares / static_cast<double>(bins);
    if (meanSquare > 0.0) {
        const double rms = std::sqrt(meanSquare);
        for (float& m : magnitude)
            m = static_cast<float>(static_cast<double>(m) / rms);
    }

    std::vector<float> out(count);
    for (std::size_t i = 0; i < count; ++i) {
        const double p = count == 1 ? 0.0
                                    : static_cast<double>(bins - 1) * static_cast<double>(i) /
                                          static_cast<double>(count - 1);
        const auto j = static_cast<std::size_t>(std::floor(p));
        const auto f = static_cast<float>(p - static_cast<double>(j));
        const std::size_t next = std::min(j + 1, bins - 1);
        out[i] = std::fma(magnitude[j], 1.0f - f, magnitude[next] * f);
    }
    return out;
}

} // namespace tk::dsp
