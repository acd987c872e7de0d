#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <mutex>
#include <vector>

#include "dsp/hrtf/HrtfPhase.h"
#include "dsp/hrtf/ISphericalTriangulation.h"

namespace tk::dsp {

class IFactory;

// What a head-related response database knows that never changes: one
// table's directions (and interaural delays), where its responses lie, the
// triangulation of its directions and the set's diffuse-field magnitude.
// Building it is the expensive part of a database (the triangulation of 8802
// directions, a read of every page of the 18 MB response table, 17,604
// transforms for the magnitude), and it depends on nothing but the table: so
// the process builds the index of each embedded table once and every database
// over that table shares it.
//
// Threads: immutable once built, apart from the magnitude, which the first
// caller computes (the others wait for it); every method may run on any
// thread at once.
class HrtfTableIndex {
public:
    static constexpr std::size_t kDirections = 8802;
    static constexpr std::size_t kTaps = 256;
    // Bins of the 256-point transform the magnitude is taken over.
    static constexpr std::size_t kMagnitudeBins = kTaps / 2 + 1;

    // Over `table`, which holds the chosen set's layout (the header arrays,
    // then the left and right responses) and must outlive the index;
    // `sizeWord` is the table's stored size in bytes. Throws
    // HrtfDatasetSizeMismatchException when it does not match the layout.
    // HrtfPhase::MinimumPhase selects the minimum-phase layout (with delays),
    // any other value the measured one. The factory makes the triangulation.
    HrtfTableIndex(HrtfPhase phase, const float* table, std::uint32_t sizeWord,
                   const IFactory& factory);
    ~HrtfTableIndex();
    HrtfTableIndex(const HrtfTableIndex&) = delete;
    HrtfTableIndex& operator=(const HrtfTableIndex&) = delete;

    // [any thread] The index of the embedded table of `phase` (minimum phase,
    // or the measured set for any other value), built by the first call of
    // the process and shared from then on. Each holder keeps it alive, so the
    // order in which databases and the process's static objects go does not
    // matter. Throws what the constructor throws (a later call tries again).
    static std::shared_ptr<const HrtfTableIndex> embedded(HrtfPhase phase);

    std::size_t responseLength() const noexcept { return kTaps; }
    // Degrees, in the table's convention (counter-clockwise from above).
    const float* azimuths() const noexcept { return header_.data(); }
    const float* elevations() const noexcept { return header_.data() + kDirections; }
    // Interaural delays in samples; null for the measured set.
    const float* delays() const noexcept { return delays_; }
    const float* leftResponses() const noexcept { return leftResponses_; }
    const float* rightResponses() const noexcept { return rightResponses_; }
    const ISphericalTriangulation& triangulation() const noexcept { return *triangulation_; }

    // The set's diffuse-field magnitude: the power average over every
    // direction and both ears of kMagnitudeBins bins, scaled to unit RMS.
    // Computed on the first call.
    const std::vector<float>& diffuseFieldMagnitude() const;

private:
    std::vector<float> header_;
    const float* delays_ = nullptr;
    const float* leftResponses_ = nullptr;
    const float* rightResponses_ = nullptr;
    std::unique_ptr<ISphericalTriangulation> triangulation_;
    mutable std::once_flag magnitudeOnce_;
    mutable std::vector<float> magnitude_;
};

} // namespace tk::dsp
