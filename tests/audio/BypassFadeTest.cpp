#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <limits>
#include <vector>

#include "audio/BypassFade.h"

namespace tk::qel::audio {
namespace {

// The gains a fade puts on `frames` frames of a constant 1, in blocks of
// `block` frames.
std::vector<float> gains(BypassFade& fade, std::size_t frames, bool bypassed, double rate,
                         std::size_t block = 64) {
    std::vector<float> out(frames, 1.0f);
    for (std::size_t start = 0; start < frames; start += block) {
        float* channel = out.data() + start;
        float* const channels[] = {channel};
        fade.process(channels, 1, std::min(block, frames - start), bypassed, rate);
    }
    return out;
}

// A switch fades in equal steps over the release's length at the host's
// rate, across blocks, and lands exactly on silence or on the untouched
// output.
TEST(BypassFade, ASwitchRampsOverTheReleaseLengthAtTheHostRate) {
    struct Case {
        double rate;
        std::size_t length;
        std::size_t block;
    };
    for (const Case c : {Case{48000.0, 240, 64}, Case{44100.0, 220, 1}, Case{192000.0, 960, 500}}) {
        SCOPED_TRACE(c.rate);
        BypassFade fade;
        const auto down = gains(fade, c.length + 50, true, c.rate, c.block);
        for (std::size_t i = 0; i < c.length; ++i)
            ASSERT_NEAR(down[i], static_cast<float>(c.length - 1 - i) / c.length, 1e-4f) << i;
        for (std::size_t i = c.length - 1; i < down.size(); ++i)
            ASSERT_EQ(down[i], 0.0f) << i;
        const auto up = gains(fade, c.length + 50, false, c.rate, c.block);
        for (std::size_t i = 0; i < c.length; ++i)
            ASSERT_NEAR(up[i], static_cast<float>(i + 1) / c.length, 1e-4f) << i;
        for (std::size_t i = c.length - 1; i < up.size(); ++i)
            ASSERT_EQ(up[i], 1.0f) << i;
    }
}

// A switch back while the fade runs turns it round where it stands, every
// channel alike; a silent bypass writes zeros whatever the block held.
TEST(BypassFade, ASwitchBackTurnsTheFadeRoundWhereItStands) {
    BypassFade fade;
    gains(fade, 120, true, 48000.0);
    EXPECT_NEAR(fade.gain(), 0.5f, 1e-4f);
    const auto up = gains(fade, 3, false, 48000.0);
    EXPECT_NEAR(up[0], 121.0f / 240.0f, 1e-4f);
    EXPECT_NEAR(up[2], 123.0f / 240.0f, 1e-4f);

    gains(fade, 480, true, 48000.0);
    std::vector<float> left(16, 7.0f);
    std::vector<float> right(16, -7.0f);
    float* const channels[] = {left.data(), right.data()};
    fade.process(channels, 2, 16, true, 48000.0);
    EXPECT_EQ(left, std::vector<float>(16, 0.0f));
    EXPECT_EQ(right, std::vector<float>(16, 0.0f));
}

// A rate that is not a finite positive number switches at once.
TEST(BypassFade, AnUnknownRateSwitchesAtOnce) {
    for (const double rate : {0.0, -1.0, std::numeric_limits<double>::quiet_NaN()}) {
        BypassFade fade;
        EXPECT_EQ(gains(fade, 2, true, rate), std::vector<float>(2, 0.0f));
        EXPECT_EQ(gains(fade, 2, false, rate), std::vector<float>(2, 1.0f));
    }
}

} // namespace
} // namespace tk::qel::audio
