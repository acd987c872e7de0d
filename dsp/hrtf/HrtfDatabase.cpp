/*
 * Answers direction lookups by turning the direction into a unit vector, having the triangulation
 * find a triangle for it, and blending the responses at its corners once for each ear. The table
 * data and the triangulation are reached through an index that this class keeps alive; the mixers
 * that hold the results belong to lookup slots. A thread is tied to a slot on its first lookup,
 * and a result stays in that slot, so it must be used or copied before the thread's next lookup.
 */
#include "dsp/hrtf/HrtfDatabase.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <thread>
#include <unordered_map>
#include <utility>

#include "dsp/base/Angles.h"
#include "dsp/base/DspConstants.h"
#include "dsp/base/IFactory.h"
#include "dsp/base/UnsupportedSampleRateException.h"

namespace tk::dsp {
namespace {

// The index a database at `sampleRate` reads: the rate is checked first, so
// that a wrong rate is reported before anything is built.
template <typename Build>
std::shared_ptr<const HrtfTableIndex> indexAtRate(double sampleRate, Build build) {
    // The comparison is exact: no resampling takes place, so even 48000.5 is refused.
    if (sampleRate != kSampleRate)
        throw UnsupportedSampleRateException(sampleRate);
    return build();
}

std::uint64_t nextIdentity() {
    static std::atomic<std::uint64_t> counter{0};
    // Relaxed order is enough, since only the uniqueness of the number matters and no other data
    // is published through it.
    return counter.fetch_add(1, std::memory_order_relaxed);
}

} // namespace

HrtfDatabase::HrtfDatabase(double sampleRate, HrtfPhase phase, const IFactory& factory)
    : HrtfDatabase(indexAtRate(sampleRate, [&] { return HrtfTableIndex::embedded(phase); }),
                   factory) {}

HrtfDatabase::HrtfDatabase(double sampleRate, HrtfPhase phase, const IFactory& factory,
                           const float* table, std::uint32_t sizeWord)
    : HrtfDatabase(indexAtRate(sampleRate,
                               [&] {
                                   return std::make_shared<const HrtfTableIndex>(phase, table,
                                                                                 sizeWord, factory);
                               }),
                   factory) {}

// index_ is declared first and so initialised first, from the moved pointer; the initialisers
// after it read from it and keep raw pointers that rely on the index staying alive.
HrtfDatabase::HrtfDatabase(std::shared_ptr<const HrtfTableIndex> index, const IFactory& factory)
    : index_(std::move(index))
    , delays_(index_->delays())
    , leftResponses_(index_->leftResponses())
    , rightResponses_(index_->rightResponses())
    , responseLength_(index_->responseLength())
    , triangulation_(&index_->triangulation())
    , identity_(nextIdentity()) {
    const std::size_t slotCount = concurrencySlotCount();
    slots_.reserve(slotCount);
    // The slots are all made here and the vector is not resized afterwards, so references to a
    // slot stay valid during lookups.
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
    // With 8 slots, ordinals 1 and 9 both map to slot 1, so those two threads must not look up at
    // the same time.
    return slots_[it->second % slots_.size()];
}

// An index counts whole responses: at 256 taps, direction 10 starts 2560 floats into the ear's
// block.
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
    // Azimuth 90 at elevation 0 becomes a = -pi / 2 and the vector (0, -1, 0), so the listener's
    // right is negative y.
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
        // One prefetch per 64 bytes, or 16 floats, makes 16 prefetches for a response of 256 taps.
        for (std::size_t k = 0; k < responseLength_; k += 64 / sizeof(float))
            __builtin_prefetch(corner + k);
    }
    loadInterpolationInput(slot, leftResponses_, triangle);
    slot.leftMixer->setWeights(w[0], w[1], w[2]);
    const BufferView left = slot.leftMixer->process(interpolationInputView(slot));
    // This overwrites the corner pointers, so the left mix must be finished by now; its result
    // survives because each ear has its own mixer.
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
    if (count == 0)
        return {};
    const std::vector<float>& magnitude = index_->diffuseFieldMagnitude();
    const std::size_t bins = magnitude.size();
    std::vector<float> out(count);
    for (std::size_t i = 0; i < count; ++i) {
        // Spreads the points over the bins with both ends included: with 129 bins and count 257, i
        // = 1 gives p = 0.5, the mean of bins 0 and 1. A single value takes bin 0, which also
        // avoids dividing by zero.
        const double p = count == 1 ? 0.0
                                    : static_cast<double>(bins - 1) * static_cast<double>(i) /
                                          static_cast<double>(count - 1);
        const auto j = static_cast<std::size_t>(std::floor(p));
        const auto f = static_cast<float>(p - static_cast<double>(j));
        // At the last point p reaches bins - 1, where j + 1 would lie past the end.
        const std::size_t next = std::min(j + 1, bins - 1);
        out[i] = std::fma(magnitude[j], 1.0f - f, magnitude[next] * f);
    }
    return out;
}

} // namespace tk::dsp
