// Checks of the build-time conversion of the SADIE II KU100 set into the two
// embedded tables: resampling to 48 kHz, minimum phase and interaural delay.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <complex>
#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "dsp/convolution/RealFft.h"
#include "resources/HrirSource.h"
#include "resources/HrtfTables.h"
#include "support/dsp/HrtfDirections.h"
#include "tools/hrtf_tables/HrirPack.h"

namespace tk::dsp {
namespace {

using test::hrtfDirections;
using test::hrtfTaps;

struct Set {
    const float* azimuth;
    const float* elevation;
    const float* delay; // null for the measured set
    const float* left;
    const float* right;
    std::size_t floats;
};

Set measuredSet() {
    const float* d = g_sadie_48k_data;
    return {d,
            d + hrtfDirections,
            nullptr,
            d + 2 * hrtfDirections,
            d + 2 * hrtfDirections + hrtfDirections * hrtfTaps,
            2 * hrtfDirections * (1 + hrtfTaps)};
}

Set minimumPhaseSet() {
    const float* d = g_sadie_48k_minphase_data;
    return {d,
            d + hrtfDirections,
            d + 2 * hrtfDirections,
            d + 3 * hrtfDirections,
            d + 3 * hrtfDirections + hrtfDirections * hrtfTaps,
            3 * hrtfDirections + 2 * hrtfDirections * hrtfTaps};
}

// Direction index by (azimuth, elevation) in the data's convention.
const std::map<std::pair<float, float>, std::size_t>& directionIndex() {
    static const auto index = [] {
        std::map<std::pair<float, float>, std::size_t> m;
        for (std::size_t i = 0; i < hrtfDirections; ++i)
            m[{test::hrtfAzimuth(i), test::hrtfElevation(i)}] = i;
        return m;
    }();
    return index;
}

double energy(const float* h) {
    double e = 0.0;
    for (std::size_t t = 0; t < hrtfTaps; ++t)
        e += double(h[t]) * h[t];
    return e;
}

TEST(HrtfTables, SizeWordsMatchTheLayout) {
    EXPECT_EQ(g_sadie_48k_size, 18096912u);
    EXPECT_EQ(g_sadie_48k_minphase_size, 18132120u);
    EXPECT_EQ(std::size_t{g_sadie_48k_size}, measuredSet().floats * 4);
    EXPECT_EQ(std::size_t{g_sadie_48k_minphase_size}, minimumPhaseSet().floats * 4);
}

TEST(HrtfTables, EveryValueIsFinite) {
    for (const Set& s : {measuredSet(), minimumPhaseSet()}) {
        const float* first = s.azimuth;
        const std::size_t bad = static_cast<std::size_t>(
            std::count_if(first, first + s.floats, [](float v) { return !std::isfinite(v); }));
        EXPECT_EQ(bad, 0u);
    }
}

TEST(HrtfTables, BothSetsHoldThe8802DistinctDirectionsInTheSameOrder) {
    const Set m = measuredSet();
    const Set p = minimumPhaseSet();
    std::set<std::pair<float, float>> seen;
    std::set<float> elevations;
    std::size_t up = 0, down = 0;
    for (std::size_t i = 0; i < hrtfDirections; ++i) {
        ASSERT_EQ(m.azimuth[i], p.azimuth[i]);
        ASSERT_EQ(m.elevation[i], p.elevation[i]);
        EXPECT_GE(m.azimuth[i], 0.0f);
        EXPECT_LT(m.azimuth[i], 360.0f);
        EXPECT_GE(m.elevation[i], -90.0f);
        EXPECT_LE(m.elevation[i], 90.0f);
        EXPECT_TRUE(seen.insert({m.azimuth[i], m.elevation[i]}).second) << i;
        elevations.insert(m.elevation[i]);
        up += m.elevation[i] == 90.0f;
        down += m.elevation[i] == -90.0f;
    }
    EXPECT_EQ(elevations.size(), 24u);
    EXPECT_EQ(up, 1u);
    EXPECT_EQ(down, 1u);
}

// The measured table is the 44.1 kHz measurement (as the pack holds it) resampled: at every
// frequency up to 20 kHz both have the same complex response (same level, same timing), up to the
// 48 kHz table's shorter length and end fade.
TEST(HrtfTables, MeasuredResponsesMatchTheirSourceInLevelAndTiming) {
    const Set m = measuredSet();
    double worst = 0.0;
    std::map<std::pair<long, long>, const tools::HrirPackEntry*> byDirection;
    const tools::HrirPack pack = tools::readHrirPack(resources::hrirPackFile);
    for (const auto& entry : pack.entries)
        byDirection[{entry.azimuthTenths, entry.elevationTenths}] = &entry;
    for (std::size_t i = 0; i < hrtfDirections; i += 421) {
        const auto found = byDirection.find(
            {std::lround(m.azimuth[i] * 10.0f), std::lround(m.elevation[i] * 10.0f)});
        ASSERT_NE(found, byDirection.end()) << m.azimuth[i] << " " << m.elevation[i];
        const tools::HrirPackEntry& entry = *found->second;
        for (int ear = 0; ear < 2; ++ear) {
            std::vector<double> source(256);
            for (std::size_t n = 0; n < 256; ++n)
                source[n] = double((ear == 0 ? entry.left() : entry.right())[n]) / 32768.0;
            const float* table = (ear == 0 ? m.left : m.right) + i * hrtfTaps;
            std::vector<std::complex<double>> a, b;
            double peak = 0.0;
            for (double f = 150.0; f <= 20000.0; f += 190.0) {
                std::complex<double> x, y;
                for (std::size_t n = 0; n < 256; ++n) {
                    x += source[n] * std::polar(1.0, -2.0 * M_PI * f * double(n) / 44100.0);
                    y += double(table[n]) * std::polar(1.0, -2.0 * M_PI * f * double(n) / 48000.0);
                }
                a.push_back(x);
                b.push_back(y);
                peak = std::max(peak, std::abs(x));
            }
            for (std::size_t k = 0; k < a.size(); ++k)
                worst = std::max(worst, std::abs(b[k] - a[k]) / peak);
        }
    }
    // A gain of 48/44.1 would give about 8 % and a shift of one tap far more.
    EXPECT_LT(worst, 0.02);
}

// Same magnitude, over every direction and ear at every bin of a 512-point
// transform up to 20 kHz: within 0.02 dB where the measured magnitude is
// within 40 dB of the response's peak (the tool reaches 0.008 dB), and
// elsewhere, in the depths of notches, off by less than 66 dB below the peak
// (it reaches 71 dB).
TEST(HrtfTables, MinimumPhaseMagnitudeMatchesTheMeasuredOne) {
    const Set m = measuredSet();
    const Set p = minimumPhaseSet();
    RealFft fft(512);
    std::vector<float> frame(512, 0.0f), re(257), im(257), re2(257), im2(257);
    double worstDecibels = 0.0;
    double worstDifference = 0.0;
    for (std::size_t i = 0; i < hrtfDirections; ++i) {
        for (int ear = 0; ear < 2; ++ear) {
            const float* measured = (ear == 0 ? m.left : m.right) + i * hrtfTaps;
            const float* minimum = (ear == 0 ? p.left : p.right) + i * hrtfTaps;
            std::copy(measured, measured + hrtfTaps, frame.begin());
            fft.fft(frame.data(), re.data(), im.data());
            std::copy(minimum, minimum + hrtfTaps, frame.begin());
            fft.fft(frame.data(), re2.data(), im2.data());
            double peak = 0.0;
            for (std::size_t k = 0; k < 257; ++k)
                peak = std::max(peak, std::hypot(double(re[k]), double(im[k])));
            for (std::size_t k = 0; k * 48000 / 512 <= 20000; ++k) {
                const double a = std::hypot(double(re[k]), double(im[k]));
                const double b = std::hypot(double(re2[k]), double(im2[k]));
                worstDifference = std::max(worstDifference, std::fabs(b - a) / peak);
                if (a >= peak * 0.01)
                    worstDecibels = std::max(worstDecibels, std::fabs(20.0 * std::log10(b / a)));
            }
        }
    }
    EXPECT_LT(worstDecibels, 0.02);
    EXPECT_LT(20.0 * std::log10(worstDifference), -66.0);
}

// A minimum-phase response gathers its energy fastest of all responses with
// its magnitude: its partial energy is never below the measured one's.
TEST(HrtfTables, MinimumPhaseResponsesGatherTheirEnergyFirst) {
    const Set m = measuredSet();
    const Set p = minimumPhaseSet();
    for (std::size_t i = 0; i < hrtfDirections; i += 7) {
        for (int ear = 0; ear < 2; ++ear) {
            const float* measured = (ear == 0 ? m.left : m.right) + i * hrtfTaps;
            const float* minimum = (ear == 0 ? p.left : p.right) + i * hrtfTaps;
            const double total = energy(measured);
            double a = 0.0, b = 0.0;
            for (std::size_t t = 0; t < hrtfTaps; ++t) {
                a += double(measured[t]) * measured[t];
                b += double(minimum[t]) * minimum[t];
                ASSERT_GE(b, a - 1e-4 * total)
                    << "direction " << i << " ear " << ear << " tap " << t;
            }
            EXPECT_NEAR(b, total, 1e-3 * total);
        }
    }
}

TEST(HrtfTables, DelayIsNearZeroOnTheMedianPlane) {
    const Set p = minimumPhaseSet();
    for (std::size_t i = 0; i < hrtfDirections; ++i) {
        if (p.azimuth[i] == 0.0f || p.azimuth[i] == 180.0f || std::fabs(p.elevation[i]) == 90.0f) {
            EXPECT_LT(std::fabs(p.delay[i]), 1.0f) << p.azimuth[i] << " " << p.elevation[i];
        }
    }
}

TEST(HrtfTables, MirroredAzimuthsHaveOppositeDelays) {
    const Set p = minimumPhaseSet();
    std::size_t pairs = 0;
    for (std::size_t i = 0; i < hrtfDirections; ++i) {
        if (p.azimuth[i] == 0.0f)
            continue;
        const auto mirror = directionIndex().find({360.0f - p.azimuth[i], p.elevation[i]});
        if (mirror == directionIndex().end())
            continue;
        ++pairs;
        EXPECT_LT(std::fabs(p.delay[i] + p.delay[mirror->second]), 2.0f)
            << p.azimuth[i] << " " << p.elevation[i] << ": " << p.delay[i] << " vs "
            << p.delay[mirror->second];
    }
    EXPECT_GT(pairs, 8000u);
}

// Data azimuth 90 is the listener's left: the left ear is louder and the right
// ear hears later (positive delay); 270 is the mirror image.
TEST(HrtfTables, TheListenersLeftIsLouderOnTheLeftAndLateOnTheRight) {
    const Set m = measuredSet();
    const Set p = minimumPhaseSet();
    for (float elevation : {-45.0f, 0.0f, 30.0f}) {
        for (float azimuth : {90.0f, 270.0f}) {
            const std::size_t i = directionIndex().at({azimuth, elevation});
            const bool left = azimuth == 90.0f;
            for (const Set& s : {m, p}) {
                const double l = energy(s.left + i * hrtfTaps);
                const double r = energy(s.right + i * hrtfTaps);
                EXPECT_GT(left ? l / r : r / l, 4.0) << azimuth << " " << elevation;
            }
            EXPECT_GT(left ? p.delay[i] : -p.delay[i], 15.0f) << azimuth << " " << elevation;
        }
    }
    // Across the whole set the sign follows the side.
    for (std::size_t i = 0; i < hrtfDirections; ++i) {
        if (std::fabs(p.elevation[i]) > 60.0f)
            continue;
        if (p.azimuth[i] > 20.0f && p.azimuth[i] < 160.0f) {
            EXPECT_GT(p.delay[i], 0.0f) << p.azimuth[i] << " " << p.elevation[i];
        }
        if (p.azimuth[i] > 200.0f && p.azimuth[i] < 340.0f) {
            EXPECT_LT(p.delay[i], 0.0f) << p.azimuth[i] << " " << p.elevation[i];
        }
    }
}

} // namespace
} // namespace tk::dsp
