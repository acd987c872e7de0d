#pragma once

#include <gtest/gtest.h>

#include <ostream>
#include <vector>

namespace tk::uicore::testing {

// One callback a waveform widget made, in the order it made them.
struct WaveformEvent {
    enum Kind { selection, fade, view } kind;
    float a;
    float b;
};

inline std::ostream& operator<<(std::ostream& out, const WaveformEvent& e) {
    const char* names[] = {"selection", "fade", "view"};
    return out << names[e.kind] << "(" << e.a << ", " << e.b << ")";
}

// Compares ratios to within a thousandth, far finer than a pixel of any strip
// these tests use.
inline void expectEvents(const std::vector<WaveformEvent>& actual,
                         const std::vector<WaveformEvent>& expected) {
    ::testing::Message all;
    for (const auto& e : actual)
        all << e << " ";
    ASSERT_EQ(actual.size(), expected.size()) << "got " << all;
    for (std::size_t i = 0; i < actual.size(); ++i) {
        EXPECT_EQ(actual[i].kind, expected[i].kind) << "event " << i << "; got " << all;
        EXPECT_NEAR(actual[i].a, expected[i].a, 1e-3) << "event " << i << "; got " << all;
        EXPECT_NEAR(actual[i].b, expected[i].b, 1e-3) << "event " << i << "; got " << all;
    }
}

} // namespace tk::uicore::testing
