#pragma once

#include <cstddef>
#include <vector>

namespace tk::dsp {

// One direction's pair of head-related impulse responses. The pointers belong
// to the database and the calling thread (see IHrtfDatabase::lookup).
struct Hrir {
    const float* left = nullptr;
    const float* right = nullptr;
    std::size_t length = 0;
    // Interaural delay in samples; positive when the right ear hears later.
    float delay = 0.0f;
};

class IHrtfDatabase {
public:
    virtual ~IHrtfDatabase() = default;

    // Azimuth in degrees clockwise seen from above (90 = listener's right),
    // elevation in degrees (positive up). The returned pointers stay valid
    // until the same thread's next lookup on this database. Thread-safe across
    // threads that fall on distinct lookup slots.
    virtual Hrir lookup(float azimuthDegrees, float elevationDegrees) const = 0;
    // lookup() for a caller whose direction moves little from call to call,
    // which keeps lastTriangle for the database (start it at SIZE_MAX): see
    // ISphericalTriangulation::locateNear.
    virtual Hrir lookupNear(float azimuthDegrees, float elevationDegrees,
                            std::size_t& lastTriangle) const = 0;

    // The set's diffuse-field magnitude resampled to count values (unit RMS).
    virtual std::vector<float> diffuseFieldMagnitude(std::size_t count) const = 0;
};

} // namespace tk::dsp
