#pragma once

#include <array>
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "dsp/base/BufferView.h"
#include "dsp/hrtf/HrtfPhase.h"
#include "dsp/hrtf/HrtfTableIndex.h"
#include "dsp/hrtf/IHrtfDatabase.h"
#include "dsp/hrtf/ISphericalTriangulation.h"
#include "dsp/hrtf/ITriangleInterpolationProcessor.h"

namespace tk::dsp {

class IFactory;

// Head-related impulse responses for any direction, from the embedded SADIE II
// KU100 tables at 48 kHz (8802 measured directions, 256 taps per ear): the
// measured set, or the minimum-phase set with its interaural delay per
// direction. A lookup locates the triangle of measured directions around the
// request and mixes its three corners' responses with barycentric weights.
//
// Immutable after construction apart from the per-thread lookup slots. What
// depends only on the table (its directions, the triangulation, the
// diffuse-field magnitude: see HrtfTableIndex) is built once per process for
// each embedded set and shared by every database over it; a database adds its
// own lookup slots. Build one database per owner, off the audio thread, and
// keep it.
//
// Threads: lookup() may run on several threads at once as long as no two of
// them share a slot. A thread's first lookup on a database gives it the next
// ordinal of that database; its slot is slots[ordinal mod slot count] from
// then on, so up to concurrencySlotCount() threads that start looking up in
// turn never share one. diffuseFieldMagnitude() uses no slot and may run on
// any thread.
class HrtfDatabase final : public IHrtfDatabase {
public:
    // Throws UnsupportedSampleRateException unless sampleRate is exactly
    // 48000, and HrtfDatasetSizeMismatchException when the embedded table's
    // size word does not match its layout. HrtfPhase::MinimumPhase selects
    // the minimum-phase set, any other value the measured set. Over the
    // process's shared index of that set (HrtfTableIndex::embedded).
    HrtfDatabase(double sampleRate, HrtfPhase phase, const IFactory& factory);

    // As above, but over the given table instead of the embedded one, with an
    // index of its own: `table` must hold the chosen set's layout (the header
    // arrays, then the left and right responses) and stay alive as long as
    // the database; `sizeWord` is the table's stored size in bytes.
    HrtfDatabase(double sampleRate, HrtfPhase phase, const IFactory& factory, const float* table,
                 std::uint32_t sizeWord);

    ~HrtfDatabase() override;
    HrtfDatabase(const HrtfDatabase&) = delete;
    HrtfDatabase& operator=(const HrtfDatabase&) = delete;

    // Azimuth clockwise seen from above (90 = the listener's right), elevation
    // upwards, both in degrees. The returned responses live in the calling
    // thread's slot until the same thread's next lookup on this database.
    // Allocates nothing once the thread has its ordinal.
    Hrir lookup(float azimuthDegrees, float elevationDegrees) const override;
    Hrir lookupNear(float azimuthDegrees, float elevationDegrees,
                    std::size_t& lastTriangle) const override;

    // The set's diffuse-field magnitude (power average over every direction
    // and both ears, 129 bins of a 256-point transform, unit RMS), resampled
    // linearly to `count` values from DC to Nyquist. Not the inverse.
    std::vector<float> diffuseFieldMagnitude(std::size_t count) const override;

    // The system's hardware thread count, or 1 when it reports 0 or 1.
    static std::size_t concurrencySlotCount();
    // The slot count for a reported hardware thread count.
    static std::size_t concurrencySlotCount(unsigned hardwareThreads);

private:
    // Over an index built already, with lookup slots of its own.
    HrtfDatabase(std::shared_ptr<const HrtfTableIndex> index, const IFactory& factory);

    // One thread's working storage: the three corner responses of one ear
    // (pointers into the table), and one mixer per ear (whose outputs are the
    // returned responses).
    struct LookupSlot {
        std::array<const float*, 3> corners{};
        std::unique_ptr<ITriangleInterpolationProcessor> leftMixer;
        std::unique_ptr<ITriangleInterpolationProcessor> rightMixer;
    };

    LookupSlot& slotForCurrentThread() const;
    // The responses and delay of a located triangle, mixed in this thread's slot.
    Hrir mix(const ISphericalTriangulation::Triangle& triangle) const;
    void loadInterpolationInput(LookupSlot& slot, const float* responses,
                                const ISphericalTriangulation::Triangle& triangle) const;
    BufferView interpolationInputView(LookupSlot& slot) const;

    std::shared_ptr<const HrtfTableIndex> index_;
    const float* delays_ = nullptr; // null for the measured set
    const float* leftResponses_ = nullptr;
    const float* rightResponses_ = nullptr;
    std::size_t responseLength_ = 0;
    const ISphericalTriangulation* triangulation_ = nullptr;
    mutable std::vector<LookupSlot> slots_;
    mutable std::atomic<std::size_t> nextOrdinal_{0};
    // Never reused within the process: threads remember their ordinals per
    // database under this identity rather than the address, which a later
    // database may reuse after this one is destroyed.
    const std::uint64_t identity_;
};

} // namespace tk::dsp
