// The playhead marker and its colour, run over the fakes the presenter tests
// use and over every real adapter: what the view shows after each call,
// including positions outside the span, which the views clamp.
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "plugin/ui/gestureeditor/MarkerColorAdapter.h"
#include "plugin/ui/gestureeditor/MarkerPlayheadAdapter.h"
#include "plugin/ui/gestureeditor/motion/MotionComponent.h"
#include "plugin/ui/gestureeditor/motion/MotionPlayheadAdapter.h"
#include "plugin/ui/trim/TrimPlayheadAdapter.h"
#include "support/views/FakeColorable.h"
#include "support/views/FakePlayhead.h"
#include "support/views/ViewContract.h"
#include "uicore/waveform/Waveform.h"

namespace tk::qel {
namespace {

// IPlayhead ----------------------------------------------------------------

struct Shown {
    bool visible = false;
    float position = 0.0f;

    bool operator==(const Shown&) const = default;
};

void PrintTo(const Shown& s, std::ostream* os) {
    *os << (s.visible ? "shown at " : "hidden at ") << s.position;
}

// Each harness gives the view (view()) and what it draws now (shown()).
struct FakePlayheadHarness {
    test::FakePlayhead fake;
    core::IPlayhead& view() { return fake; }
    Shown shown() const { return {fake.state()->shown(), fake.state()->shownPosition()}; }
};

// The top, side and stereo-width views' adapters are this one over their own
// marker.
struct MarkerPlayheadHarness {
    juce::Component pathView;
    PlayheadMarker marker;
    MarkerPlayheadAdapter adapter{pathView, marker};
    core::IPlayhead& view() { return adapter; }
    Shown shown() const { return {marker.visible, marker.position}; }
};

struct MotionPlayheadHarness {
    MotionComponent motion;
    MotionPlayheadAdapter adapter{motion};
    core::IPlayhead& view() { return adapter; }
    Shown shown() {
        auto& line = motion.getWaveform();
        return {line.isPlayheadVisible(), line.getPlayheadPosition()};
    }
};

struct TrimPlayheadHarness {
    uicore::Waveform waveform;
    TrimPlayheadAdapter adapter{waveform};
    core::IPlayhead& view() { return adapter; }
    Shown shown() const { return {waveform.isPlayheadVisible(), waveform.getPlayheadPosition()}; }
};

template <typename Harness>
using PlayheadContract = test::ViewContract<Harness>;
using PlayheadHarnesses = ::testing::Types<FakePlayheadHarness, MarkerPlayheadHarness,
                                           MotionPlayheadHarness, TrimPlayheadHarness>;
TYPED_TEST_SUITE(PlayheadContract, PlayheadHarnesses);

TYPED_TEST(PlayheadContract, EachCallShowsItsValueClampedToTheSpanAndKeepsTheOther) {
    struct Step {
        const char* call;
        std::optional<bool> enabled;
        std::optional<float> position;
        Shown expected;
    };
    const std::vector<Step> steps{
        {"a position while hidden is kept", {}, 0.25f, {false, 0.25f}},
        {"shown where it was put", true, {}, {true, 0.25f}},
        {"shown again", true, {}, {true, 0.25f}},
        {"past the end", {}, 1.5f, {true, 1.0f}},
        {"before the start", {}, -0.5f, {true, 0.0f}},
        {"the end itself", {}, 1.0f, {true, 1.0f}},
        {"not a number, at the start", {}, std::numeric_limits<float>::quiet_NaN(), {true, 0.0f}},
        {"the same position again", {}, 1.0f, {true, 1.0f}},
        {"hidden, position kept", false, {}, {false, 1.0f}},
        {"moved while hidden", {}, 0.5f, {false, 0.5f}},
    };
    EXPECT_EQ(this->h.shown(), (Shown{false, 0.0f})) << "hidden at the start before any call";
    for (const auto& step : steps) {
        SCOPED_TRACE(step.call);
        if (step.enabled)
            this->h.view().setEnabled(*step.enabled);
        if (step.position)
            this->h.view().setPosition(*step.position);
        EXPECT_EQ(this->h.shown(), step.expected);
    }
}

// IColorable ---------------------------------------------------------------

// The colour drawn, as 32-bit ARGB. The fake's recorded text is read here
// with the standard library, not JUCE, so that both sides must agree on what
// eight digits alpha first mean.
struct FakeColorableHarness {
    test::FakeColorable fake;
    core::IColorable& view() { return fake; }
    std::uint32_t shown() const {
        return static_cast<std::uint32_t>(std::stoul(fake.state()->colors.back(), nullptr, 16));
    }
};

struct MarkerColorHarness {
    juce::Component pathView;
    PlayheadMarker marker;
    MarkerColorAdapter adapter{pathView, marker};
    core::IColorable& view() { return adapter; }
    std::uint32_t shown() const { return marker.colour.getARGB(); }
};

template <typename Harness>
using ColorableContract = test::ViewContract<Harness>;
using ColorableHarnesses = ::testing::Types<FakeColorableHarness, MarkerColorHarness>;
TYPED_TEST_SUITE(ColorableContract, ColorableHarnesses);

TYPED_TEST(ColorableContract, EightDigitsAlphaFirstInEitherCaseAreTheColourShownAndTheLastWins) {
    struct Case {
        std::string text;
        std::uint32_t argb;
    };
    const std::vector<Case> cases{
        {"FF336699", 0xFF336699u}, {"80ab12cd", 0x80AB12CDu}, {"00FFFFFF", 0x00FFFFFFu},
        {"FFFFFFFF", 0xFFFFFFFFu}, {"FF336699", 0xFF336699u},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        this->h.view().setColor(c.text);
        EXPECT_EQ(this->h.shown(), c.argb);
    }
}

} // namespace
} // namespace tk::qel
