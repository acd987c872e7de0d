#pragma once

#include <array>
#include <cstddef>
#include <functional>
#include <vector>

#include "dsp/hrtf/IHrtfDatabase.h"

namespace tk::dsp::test {

struct FakeResponse {
    std::vector<float> left;
    std::vector<float> right;
    float delay = 0.0f;
};

// An IHrtfDatabase whose answers the test chooses. Like the real database, the
// pointers of a lookup stay valid only until the next lookup.
class FakeHrtfDatabase : public IHrtfDatabase {
public:
    // Answers lookup(azimuth, elevation); the default is 256 taps of silence.
    std::function<FakeResponse(float, float)> response = [](float, float) {
        return FakeResponse{std::vector<float>(256, 0.0f), std::vector<float>(256, 0.0f), 0.0f};
    };
    // Answers diffuseFieldMagnitude(count); the default is count ones.
    std::function<std::vector<float>(std::size_t)> magnitude = [](std::size_t count) {
        return std::vector<float>(count, 1.0f);
    };

    mutable std::vector<std::array<float, 2>> lookups;
    mutable std::vector<std::size_t> magnitudeCounts;

    Hrir lookup(float azimuthDegrees, float elevationDegrees) const override {
        lookups.push_back({azimuthDegrees, elevationDegrees});
        current_ = response(azimuthDegrees, elevationDegrees);
        return {current_.left.data(), current_.right.data(), current_.left.size(), current_.delay};
    }

    // Answers as lookup() does, and counts as one.
    Hrir lookupNear(float azimuthDegrees, float elevationDegrees, std::size_t&) const override {
        return lookup(azimuthDegrees, elevationDegrees);
    }

    std::vector<float> diffuseFieldMagnitude(std::size_t count) const override {
        magnitudeCounts.push_back(count);
        return magnitude(count);
    }

private:
    mutable FakeResponse current_;
};

} // namespace tk::dsp::test
